#pragma once
// The game's one audio service: a looping music source and an effects source, with the clips
// the game plays. The first copy created keeps itself across scene loads so the menu and the
// gameplay scene share one service (and one pair of volumes); copies brought by later scenes
// remove themselves before doing anything else.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class SoundManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Stored volumes and their first-run values.
    static constexpr const char* kBGVolumeKey = "BGVolume";
    static constexpr const char* kSFXVolumeKey = "SFXVolume";
    static constexpr float kDefaultBGVolume = 0.7f;
    static constexpr float kDefaultSFXVolume = 1.0f;

    SoundManager();

    // ---- set by the scene ----
    engine::Ref<engine::AudioSource> bgSound;  // music; its volume is the music volume
    engine::Ref<engine::AudioSource> sfx;      // effects; its volume is the effects volume
    Clip mainMenuBgClip;
    Clip gameplayBgClip;
    Clip popUpFx;
    Clip bellRing;
    Clip notify;
    Clip malepickUpOrder;
    Clip femalepickUpOrder;
    std::vector<Clip> femaledeliveredOrder;
    std::vector<Clip> maledeliveredOrder;

    // The first copy; never cleared by the game, reads null once that copy is destroyed.
    static engine::Ref<SoundManager> instance;

    // ---- music (restarts from the beginning even when the clip is already playing) ----
    void PlayMainMenuMusic();
    void PlayGameplayMusic();

    // ---- effects, overlapping whatever the effects source plays; unset clips are skipped ----
    void PlaySoundFX(const Clip& clip);
    void PlayPopUpSound();
    void notifySoundEffect();
    void MaleDeliveredOrderSound();
    void FemaleDeliveredOrderSound();
    void PlayBellRing();
    void MalePickUpOrderSound();
    void FemalePickUpOrderSound();
    void PopUpAndVibrate();

    // ---- volumes: the source gets the value clamped to 0..1, the store the value as passed,
    // flushed with the store's next save ----
    void SetBGVolume(float volume);
    void SetSFXVolume(float volume);
    float GetBGVolume() const;
    float GetSFXVolume() const;

    // The last clip handed to the effects source (for the inspector and the tests).
    const Clip& lastEffect() const { return lastEffect_; }
    // Makes the customer voice choice repeatable.
    void SeedRandom(uint32_t seed) { random_.seed(seed); }

    void Awake() override;
    void Inspect(engine::Inspector& in) override;

private:
    void PlayMusic(const Clip& clip, const char* what);
    void PlayOneOf(const std::vector<Clip>& clips);

    Clip lastEffect_;
    std::minstd_rand random_;
};
