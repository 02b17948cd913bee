#include "scenes/bike_test/bike_sounds.h"

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace scenes::bike_test {

namespace {

constexpr int kRate = 44100;

std::shared_ptr<engine::AudioClip> EngineClip() {
    engine::synth::EngineTone tone;
    tone.frequency = 55;  // a single-cylinder thump at idle; pitch 2 takes it to 110 Hz
    tone.harmonics = 10;
    tone.rolloff = 0.7f;
    tone.pulse = 0.5f;
    tone.roughness = 0.1f;
    tone.amplitude = 0.7f;
    return engine::synth::MakeClip("BikeEngine", engine::synth::Engine(tone, 1.0f, kRate), kRate);
}

std::shared_ptr<engine::AudioClip> GearShiftClip() {
    // A dull mechanical clunk: a falling low blip over a short burst of noise.
    const float seconds = 0.18f;
    std::vector<float> clunk = engine::synth::Blip(180, 70, seconds, kRate, 0.7f);
    std::vector<float> click = engine::synth::Noise(0.03f, kRate, 0.35f, 11);
    engine::synth::ApplyEnvelope(click, kRate, {0.001f, 0.01f, 0.3f, 0.015f});
    engine::synth::MixInto(clunk, click, 0);
    engine::synth::Normalize(clunk, 0.8f);
    return engine::synth::MakeClip("GearShift", std::move(clunk), kRate);
}

std::shared_ptr<engine::AudioClip> SkidClip() {
    // Noise with a squeal on top; the loop is whole cycles of the squeal so it joins cleanly.
    const float seconds = 0.5f;
    std::vector<float> hiss = engine::synth::Noise(seconds, kRate, 0.5f, 23);
    const std::vector<float> squeal =
        engine::synth::Sine(engine::synth::LoopFrequency(1150, seconds), seconds, kRate, 0.25f);
    engine::synth::MixInto(hiss, squeal, 0, 1, true);
    engine::synth::Normalize(hiss, 0.7f);
    return engine::synth::MakeClip("Skid", std::move(hiss), kRate);
}

}  // namespace

BikeClips MakeBikeClips() { return BikeClips{EngineClip(), GearShiftClip(), SkidClip()}; }

}  // namespace scenes::bike_test
