// The synthesized sounds the scenes are built from: right pitch, bounded level, seamless loops,
// repeatable noise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/synth.h"
#include "tests/engine/audio/audio_test_util.h"

using namespace engine;
using namespace audio_test;

namespace {
constexpr int kRate = 48000;
}

TEST(Synth, WaveformsSoundAtTheirFrequencyWithinTheirAmplitude) {
    for (synth::Wave wave : {synth::Wave::Sine, synth::Wave::Saw, synth::Wave::Square, synth::Wave::Triangle}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const std::vector<float> v = synth::Generate(wave, 220, 0.5f, kRate, 0.6f, 24);
        ASSERT_EQ(v.size(), static_cast<size_t>(kRate / 2));
        EXPECT_NEAR(ZeroCrossingFrequency(v, kRate), 220.0, 2.2);
        EXPECT_LE(Peak(v), 0.6f + 1e-6f);
        EXPECT_GT(Peak(v), 0.55f);
    }
    // Band limit: the fifth partial (25 kHz) is left out rather than folded back to 23 kHz.
    const std::vector<float> saw = synth::Saw(5000, 0.1f, kRate, 1, 100);
    EXPECT_GT(ToneAmplitude(saw, 20000, kRate), 0.05);
    EXPECT_LT(ToneAmplitude(saw, 23000, kRate), 0.01);
}

TEST(Synth, SquareHasOnlyOddHarmonics) {
    const std::vector<float> v = synth::Square(200, 0.5f, kRate, 1, 9);
    EXPECT_GT(ToneAmplitude(v, 600, kRate), 0.2);
    EXPECT_LT(ToneAmplitude(v, 400, kRate), 0.01);
    EXPECT_LT(ToneAmplitude(v, 800, kRate), 0.01);
}

TEST(Synth, NoiseRepeatsForASeedAndDiffersAcrossSeeds) {
    const std::vector<float> a = synth::Noise(0.1f, kRate, 0.5f, 42);
    EXPECT_EQ(a, synth::Noise(0.1f, kRate, 0.5f, 42));
    EXPECT_NE(a, synth::Noise(0.1f, kRate, 0.5f, 43));
    EXPECT_LE(Peak(a), 0.5f);
    EXPECT_NEAR(Rms(a), 0.5 / std::sqrt(3.0), 0.02);  // uniform noise
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
    std::vector<float> v(static_cast<size_t>(kRate), 1.0f);
    synth::ApplyEnvelope(v, kRate, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f});
    EXPECT_EQ(v.front(), 0.0f);
    EXPECT_NEAR(v[kRate / 20], 0.5f, 1e-3);       // halfway up the attack
    EXPECT_NEAR(v[kRate / 10], 1.0f, 1e-3);       // top
    EXPECT_NEAR(v[kRate / 2], 0.5f, 1e-3);        // sustain
    EXPECT_NEAR(v[kRate * 9 / 10], 0.25f, 1e-3);  // halfway down the release
    EXPECT_LT(v.back(), 1e-3f);
}

TEST(Synth, EngineToneLoopsWithoutAClick) {
    synth::EngineTone tone;
    tone.frequency = 61.3f;  // moved to a whole number of cycles in the clip
    tone.roughness = 0;
    const std::vector<float> v = synth::Engine(tone, 0.5f, kRate);
    ASSERT_EQ(v.size(), static_cast<size_t>(kRate / 2));
    EXPECT_NEAR(Peak(v), tone.amplitude, 1e-5);
    float largestStep = 0;
    for (size_t i = 1; i < v.size(); ++i) largestStep = std::max(largestStep, std::fabs(v[i] - v[i - 1]));
    // The seam from the last sample back to the first is no bigger than any step inside.
    EXPECT_LE(std::fabs(v.front() - v.back()), largestStep * 1.01f);
    EXPECT_FLOAT_EQ(synth::LoopFrequency(61.3f, 0.5f), 62.0f);
    EXPECT_GT(ToneAmplitude(v, 62, kRate), 0.1);
}

TEST(Synth, SequenceWrapsTailsIntoTheStartOfTheLoop) {
    const synth::Note late{.start = 0.9f, .duration = 0.2f, .frequency = 440, .wave = synth::Wave::Sine};
    const std::vector<float> wrapped = synth::Sequence({&late, 1}, 1.0f, kRate, true);
    const std::vector<float> cut = synth::Sequence({&late, 1}, 1.0f, kRate, false);
    const std::span<const float> head(wrapped.data(), kRate / 20);
    EXPECT_GT(Peak(head), 0.1f);
    EXPECT_EQ(Peak(std::span<const float>(cut.data(), kRate / 20)), 0.0f);
    EXPECT_GT(Peak(std::span<const float>(cut.data() + kRate * 95 / 100, kRate / 20)), 0.1f);
}

TEST(Synth, BlipStartsAndEndsSilent) {
    const std::vector<float> v = synth::Blip(1200, 600, 0.08f, kRate);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front(), 0.0f);
    EXPECT_LT(std::fabs(v.back()), 1e-3f);
    EXPECT_GT(Peak(v), 0.3f);
    EXPECT_NE(synth::MakeClip("blip", v, kRate), nullptr);
}
