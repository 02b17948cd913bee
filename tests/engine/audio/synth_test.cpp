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

// The engine hum and the blip turn phasors instead of calling sin per sample: over whole clips
// (several resync blocks, an odd length for the lanes) they stay on the formula they stand for,
// evaluated directly in doubles.
TEST(Synth, EngineAndBlipFollowTheirFormulaToFloatRounding) {
    synth::EngineTone tone;
    tone.frequency = 55;
    tone.harmonics = 10;
    tone.rolloff = 0.7f;
    tone.pulse = 0.5f;
    tone.roughness = 0;  // the noise is the same sequence either way
    const int rate = 44100;
    const float seconds = 0.7531f;  // not a whole number of lanes or blocks
    const std::vector<float> hum = synth::Engine(tone, seconds, rate);
    const int frames = synth::Frames(seconds, rate);
    ASSERT_EQ(hum.size(), static_cast<size_t>(frames));
    const double f = synth::LoopFrequency(tone.frequency, static_cast<float>(static_cast<double>(frames) / rate));
    const double w = 2.0 * 3.14159265358979323846 * f / rate;
    std::vector<double> exact(hum.size());
    double peak = 0;
    for (int i = 0; i < frames; ++i) {
        double sum = 0, level = 1;
        for (int k = 1; k <= tone.harmonics; ++k, level *= tone.rolloff)
            sum += static_cast<float>(level) * std::sin(0.3 * k + w * k * i);
        const double stroke = 0.5 + 0.5 * std::cos(w * i);
        exact[static_cast<size_t>(i)] = sum * (1.0 - tone.pulse + tone.pulse * stroke * stroke);
        peak = std::max(peak, std::fabs(exact[static_cast<size_t>(i)]));
    }
    double worst = 0;
    for (size_t i = 0; i < hum.size(); ++i)
        worst = std::max(worst, std::fabs(hum[i] - exact[i] * tone.amplitude / peak));
    EXPECT_LT(worst, 2e-6) << "about 30 float steps at the peak";

    const float from = 180, to = 70, length = 0.18f, level = 0.7f;
    const std::vector<float> blip = synth::Blip(from, to, length, rate, level);
    const int n = synth::Frames(length, rate);
    ASSERT_EQ(blip.size(), static_cast<size_t>(n));
    double phase = 0, blipWorst = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double expected =
            level * std::min(1.0, i / (0.002 * rate)) * std::exp(-5.0 * t) * (1.0 - t) * std::sin(phase);
        blipWorst = std::max(blipWorst, std::fabs(blip[static_cast<size_t>(i)] - expected));
        phase += 2.0 * 3.14159265358979323846 * (from + (to - from) * t) / rate;
    }
    EXPECT_LT(blipWorst, 1e-6);
}

TEST(Synth, MixIntoCutsOrWrapsWhatRunsPastTheEnds) {
    const std::vector<float> source{1, 2, 3, 4};
    struct Case {
        int offset;
        bool wrap;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {0, false, {1, 2, 3, 4, 0, 0}}, {4, false, {0, 0, 0, 0, 1, 2}},   {-2, false, {3, 4, 0, 0, 0, 0}},
        {9, false, {0, 0, 0, 0, 0, 0}}, {-9, false, {0, 0, 0, 0, 0, 0}},  {4, true, {3, 4, 0, 0, 1, 2}},
        {-1, true, {2, 3, 4, 0, 0, 1}}, {13, true, {0, 1, 2, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        std::vector<float> target(6, 0.0f);
        synth::MixInto(target, source, c.offset, 1, c.wrap);
        EXPECT_EQ(target, c.expected) << c.offset << (c.wrap ? " wrapped" : " cut");
    }
    // A source longer than the target goes round more than once when wrapped.
    std::vector<float> small(3, 0.0f);
    synth::MixInto(small, std::vector<float>(7, 1.0f), 1, 0.5f, true);
    EXPECT_EQ(small, (std::vector<float>{1.0f, 1.5f, 1.0f}));
}
