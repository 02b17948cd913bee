/*
 * Synthesizes the music loops and sound effects and hands them to a SoundManager together with two
 * audio sources on the same object. Small helpers turn note numbers or frequency sweeps into
 * samples and wrap those in a clip. Both steps use the one rate, kRate, so a clip plays at the
 * pitch it was computed for. Nothing is played here, and the sources themselves get no clip.
 */
#include "scenes/common/audio_service.h"

#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/Scripts/sound_manager.h"

namespace scenes::kit {

namespace {

namespace synth = engine::synth;
using Clip = SoundManager::Clip;

constexpr int kRate = 22050;

// A bouncy loop: a bass line on the beat and a melody over it, `bars` bars of four beats.
Clip MusicLoop(const char* name, std::span<const int> melody, std::span<const int> bass, float bpm) {
    const float beat = 60.0f / bpm;
    // The melody alone sets the length, half a beat per entry: 16 entries at 112 bpm give 16 *
    // 0.536 * 0.5 = 4.29 s. The bass, one beat per entry, fills the same time only with half as
    // many entries, here 8.
    const float seconds = beat * static_cast<float>(melody.size()) * 0.5f;
    std::vector<synth::Note> notes;
    for (size_t i = 0; i < melody.size(); ++i) {
        // Skipped entries still advance i, so the notes after a rest keep their place.
        if (melody[i] <= 0) continue;  // a rest
        notes.push_back({static_cast<float>(i) * beat * 0.5f, beat * 0.45f, synth::NoteFrequency(melody[i]), 0.16f,
                         synth::Wave::Square, {0.005f, 0.06f, 0.5f, 0.05f}, 8});
    }
    for (size_t i = 0; i < bass.size(); ++i)
        notes.push_back({static_cast<float>(i) * beat, beat * 0.8f, synth::NoteFrequency(bass[i]), 0.22f,
                         synth::Wave::Triangle, {0.01f, 0.1f, 0.7f, 0.08f}, 8});
    return synth::MakeClip(name, synth::Sequence(notes, seconds, kRate), kRate);
}

Clip Blip(const char* name, float from, float to, float seconds, float amplitude = 0.6f) {
    return synth::MakeClip(name, synth::Blip(from, to, seconds, kRate, amplitude), kRate);
}

// Two quick notes: a bell's "ding-ding", a notification's rising pair, a voice-like murmur.
Clip TwoTone(const char* name, int first, int second, synth::Wave wave, float gap) {
    // The first note ends at 0.9 gap, before the second starts, and the second ends at 2.2 gaps;
    // the 2.6-gap clip leaves room for its tail. With a gap of 0.14 s that is 0.308 s of a 0.364 s
    // clip.
    const synth::Note notes[] = {
        {0, gap * 0.9f, synth::NoteFrequency(first), 0.4f, wave, {0.002f, 0.08f, 0.4f, 0.1f}, 6},
        {gap, gap * 1.2f, synth::NoteFrequency(second), 0.4f, wave, {0.002f, 0.08f, 0.4f, 0.15f}, 6},
    };
    return synth::MakeClip(name, synth::Sequence(notes, gap * 2.6f, kRate, false), kRate);
}

}  // namespace

SoundManager* AddAudioService(engine::World& world) {
    engine::GameObject* go = world.CreateGameObject(kAudioServiceName);
    // The component is added before its sources and clips are assigned, so a builder working
    // outside a scene load holds an engine::SceneBuildScope around this call; otherwise it could
    // wake with them unset.
    SoundManager* sound = go->AddComponent<SoundManager>();
    engine::AudioSource* music = go->AddComponent<engine::AudioSource>();
    engine::AudioSource* effects = go->AddComponent<engine::AudioSource>();
    music->setPlayOnAwake(false);
    music->setLoop(true);
    effects->setPlayOnAwake(false);
    sound->bgSound = music;
    sound->sfx = effects;

    // C major, two bars of eighths over quarter-note roots; 0 is a rest.
    static constexpr std::array<int, 16> kMenuMelody{72, 76, 79, 76, 74, 77, 81, 0, 72, 76, 79, 84, 83, 79, 74, 0};
    static constexpr std::array<int, 8> kMenuBass{48, 48, 53, 53, 55, 55, 48, 43};
    static constexpr std::array<int, 16> kRideMelody{67, 0, 67, 70, 72, 0, 70, 67, 65, 0, 65, 67, 70, 67, 65, 62};
    static constexpr std::array<int, 8> kRideBass{43, 43, 46, 46, 41, 41, 38, 43};
    sound->mainMenuBgClip = MusicLoop("MenuMusic", kMenuMelody, kMenuBass, 112);
    sound->gameplayBgClip = MusicLoop("GameplayMusic", kRideMelody, kRideBass, 128);
    sound->popUpFx = Blip("PopUp", 600, 1100, 0.09f);
    sound->bellRing = TwoTone("BellRing", 88, 88, synth::Wave::Sine, 0.14f);
    sound->notify = TwoTone("Notify", 76, 83, synth::Wave::Triangle, 0.1f);
    sound->malepickUpOrder = TwoTone("MaleThanks", 50, 47, synth::Wave::Saw, 0.16f);
    sound->femalepickUpOrder = TwoTone("FemaleThanks", 62, 59, synth::Wave::Saw, 0.14f);
    sound->maledeliveredOrder = {TwoTone("MaleCheers1", 48, 52, synth::Wave::Saw, 0.15f),
                                 TwoTone("MaleCheers2", 50, 55, synth::Wave::Saw, 0.15f)};
    sound->femaledeliveredOrder = {TwoTone("FemaleCheers1", 64, 67, synth::Wave::Saw, 0.13f),
                                   TwoTone("FemaleCheers2", 62, 69, synth::Wave::Saw, 0.13f)};
    return sound;
}

}  // namespace scenes::kit
