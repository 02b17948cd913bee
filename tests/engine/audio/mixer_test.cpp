// The software mixer on its own: resampling, interpolation, loop and end, the voice pool and
// the master switches, without any world or device.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_util.h"

using namespace engine;
using namespace audio_test;

namespace {

// Plays small clips on a bare Mixer and compares the rendered stereo frames with values worked out
// by hand. A bus must exist before a voice is played on it; its BusSettings give pitch, loop, mute
// and priority, and the VoiceHandle from Play() is later asked whether the voice is active and
// where it stands. Render() allocates two floats per frame and moves the voices on, so repeated
// calls within a test continue the same sound.
std::vector<float> Render(Mixer& m, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    m.Render(out.data(), frames);
    return out;
}

// At the default rate, equal to the output rate of the mixers that use it, one output frame moves
// the clip by exactly the pitch, which keeps expected samples easy to work out.
std::shared_ptr<AudioClip> Mono(std::vector<float> v, int rate = 48000) {
    return AudioClip::FromSamples("mono", std::move(v), 1, rate);
}

}  // namespace

TEST(Mixer, PitchAndClipRateSetTheResamplingStep) {
    // The step through the clip is pitch × clipRate / outputRate: 22050 to 48000 at pitch 1 moves
    // about 0.46 clip frames per output frame, and 48000 to 44100 at pitch 2 about 2.18.
    struct Case {
        int clipRate, outputRate;
        float pitch, expected;
    } cases[] = {
        {48000, 48000, 1.0f, 440.0f},
        {48000, 48000, 1.5f, 660.0f},
        {48000, 48000, 0.5f, 220.0f},
        {22050, 48000, 1.0f, 440.0f},  // a low-rate clip keeps its pitch
        {48000, 44100, 2.0f, 880.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " -> " << c.outputRate << " at pitch " << c.pitch);
        Mixer m(c.outputRate);
        const int bus = m.CreateBus();
        m.SetBus(bus, BusSettings{.pitch = c.pitch, .loop = true});
        m.Play(bus, SineClip(440, 1.0f, c.clipRate), 1, true);
        const std::vector<float> out = Render(m, c.outputRate * 2);  // two passes over the loop at pitch 1
        EXPECT_NEAR(ZeroCrossingFrequency(Channel(out, 0), c.outputRate), c.expected, c.expected * 0.01);
        EXPECT_NEAR(ZeroCrossingFrequency(Channel(out, 1), c.outputRate), c.expected, c.expected * 0.01);
    }
}

TEST(Mixer, InterpolatesLinearlyAndEndsAfterTheLastFrame) {
    Mixer m(48000);
    const int bus = m.CreateBus();
    m.SetBus(bus, BusSettings{.pitch = 0.5f});
    const VoiceHandle v = m.Play(bus, Mono({0.0f, 1.0f}), 1, true);
    const std::vector<float> out = Render(m, 6);
    // The positions are 0, 0.5, 1 and 1.5, then 2, which is the end. At 1.5 there is no next frame
    // to blend with, so the last one is held.
    const float expected[] = {0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f};  // the last frame holds, then silence
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]) << "frame " << i;
    }
    EXPECT_FALSE(m.IsActive(v));
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(Mixer, LoopingVoiceWrapsAndInterpolatesAcrossTheSeam) {
    Mixer m(48000);
    const int bus = m.CreateBus();
    m.SetBus(bus, BusSettings{.pitch = 0.5f, .loop = true});
    const VoiceHandle v = m.Play(bus, Mono({0.0f, 1.0f}), 1, true);
    const std::vector<float> out = Render(m, 8);
    // At position 1.5 the last frame blends with the first, giving 0.5 where the voice without a
    // loop holds 1.0. Eight steps of 0.5 are two full laps, so the position ends at exactly 0.
    const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << "frame " << i;
    EXPECT_TRUE(m.IsActive(v));
    EXPECT_DOUBLE_EQ(m.Position(v), 0.0);
}

TEST(Mixer, StereoClipsKeepTheirChannels) {
    Mixer m(48000);
    const int bus = m.CreateBus();
    // The sides differ in sign and size, so a swap or a downmix would show. The very first frame
    // has the full level, so a new voice does not ramp up from silence.
    m.Play(bus, AudioClip::FromSamples("lr", {0.25f, -0.75f, 0.25f, -0.75f}, 2, 48000), 1, true);
    const std::vector<float> out = Render(m, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.75f);
}

TEST(Mixer, AdvanceMovesVoicesExactlyAsRenderDoes) {
    // The silent fallback only advances; sources must read the same state as when heard.
    auto clip = SineClip(300, 0.1f);
    Mixer heard(48000), silent(48000);
    VoiceHandle h[3], s[3];
    for (Mixer* m : {&heard, &silent}) {
        const int bus = m->CreateBus();
        m->SetBus(bus, BusSettings{.pitch = 1.37f, .loop = true});
        const int once = m->CreateBus();
        m->SetBus(once, BusSettings{.pitch = 0.8f});
        VoiceHandle* out = m == &heard ? h : s;
        out[0] = m->Play(bus, clip, 1, true);
        out[1] = m->Play(once, clip, 1, true);
        // The last argument lets a voice follow the bus's loop setting; with false it plays once
        // whatever the bus says.
        out[2] = m->Play(bus, clip, 1, false);  // a one-shot on a looping bus still ends
    }
    std::vector<float> scratch(2 * 1000);
    // The 4800-frame clip makes the endings fall inside blocks. The one-shot at pitch 1.37 ends
    // after about 3504 frames, in the 777 block, and the voice at 0.8 after 6000, in the last one.
    // No block may exceed the 1000 frames that `scratch` holds.
    for (int frames : {1000, 1000, 1000, 777, 1000, 1000, 1000}) {
        heard.Render(scratch.data(), frames);
        silent.Advance(frames);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(heard.IsActive(h[i]), silent.IsActive(s[i])) << "voice " << i;
            EXPECT_NEAR(heard.Position(h[i]), silent.Position(s[i]), 1e-6) << "voice " << i;
        }
    }
    EXPECT_TRUE(silent.IsActive(s[0]));
    EXPECT_FALSE(silent.IsActive(s[1]));
    EXPECT_FALSE(silent.IsActive(s[2]));
}

TEST(Mixer, FullPoolGivesTheVoiceOfTheLeastImportantOldestSound) {
    LogCapture log;
    // The pool is limited to three voices, so the fourth Play() already has to take one over.
    Mixer m(48000, 3);
    auto clip = SineClip(200, 1.0f);
    const int low = m.CreateBus(), high = m.CreateBus();
    // A lower number is more important: a voice at 200 gives way to one at 10.
    m.SetBus(low, BusSettings{.priority = 200});
    m.SetBus(high, BusSettings{.priority = 10});
    const VoiceHandle a = m.Play(high, clip, 1, false);
    const VoiceHandle b = m.Play(low, clip, 1, false);
    const VoiceHandle c = m.Play(low, clip, 1, false);
    const VoiceHandle d = m.Play(high, clip, 1, false);  // takes the oldest low-priority voice
    EXPECT_TRUE(m.IsActive(a));
    EXPECT_FALSE(m.IsActive(b));
    EXPECT_TRUE(m.IsActive(c));
    EXPECT_TRUE(m.IsActive(d));
    // The pool holds a and d at 10 and c at 200, so c gives way and all three voices are then at
    // 10.
    const VoiceHandle e = m.Play(high, clip, 1, false);  // equal priority: the oldest goes
    EXPECT_TRUE(m.IsActive(e));
    EXPECT_FALSE(m.IsActive(c));
    EXPECT_EQ(log.Count("voices are busy"), 0);
    // Nothing less important is left to give way.
    EXPECT_FALSE(m.Play(low, clip, 1, false).valid());
    // The second refusal also returns an invalid handle but adds no message, so a busy scene does
    // not flood the log.
    EXPECT_FALSE(m.Play(low, clip, 1, false).valid());
    EXPECT_EQ(log.Count("voices are busy"), 1);
    EXPECT_EQ(m.activeVoices(), 3);
}

TEST(Mixer, MasterVolumeScalesAndPauseFreezesEverything) {
    Mixer m(48000);
    const int bus = m.CreateBus();
    m.SetBus(bus, BusSettings{.loop = true});
    // A constant signal turns each output sample into a direct reading of the gain: 0.8 × 0.5 =
    // 0.4.
    const VoiceHandle v = m.Play(bus, Mono(std::vector<float>(100, 0.8f)), 1, true);
    m.setMasterVolume(0.5f);
    std::vector<float> out = Render(m, 200);
    EXPECT_NEAR(out[2 * 199], 0.4f, 1e-6);  // after the gain ramp
    m.setMasterVolume(7.0f);
    EXPECT_FLOAT_EQ(m.masterVolume(), 1.0f);

    const double at = m.Position(v);
    m.setPaused(true);
    out = Render(m, 50);
    EXPECT_EQ(Peak(Channel(out, 0)), 0.0f);
    // Advance() has to respect the pause as Render() does, or a silent mixer would run ahead of a
    // heard one.
    m.Advance(50);
    EXPECT_DOUBLE_EQ(m.Position(v), at);
    m.setPaused(false);
    Render(m, 10);
    EXPECT_DOUBLE_EQ(m.Position(v), at + 10);
}

TEST(Mixer, GainChangesRampInsteadOfJumping) {
    Mixer m(48000);
    const int bus = m.CreateBus();
    m.SetBus(bus, BusSettings{.loop = true});
    m.Play(bus, Mono(std::vector<float>(100, 1.0f)), 1, true);
    // Brings the voice to full level first, so that the mute is a change to a sounding voice.
    Render(m, 10);
    // SetBus() replaces the settings as a whole, so loop must be given again or it falls back to
    // off.
    m.SetBus(bus, BusSettings{.mute = true, .loop = true});
    const std::vector<float> out = Render(m, Mixer::kGainRampFrames + 10);
    float previous = 1.0f;  // the level before the mute
    for (int i = 0; i < Mixer::kGainRampFrames + 10; ++i) {
        // A linear ramp from 1 to 0 falls by 1/kGainRampFrames per frame; the factor 1.5 leaves
        // some slack but still catches a jump.
        EXPECT_LE(std::fabs(out[2 * i] - previous), 1.5f / Mixer::kGainRampFrames) << "frame " << i;
        previous = out[2 * i];
    }
    EXPECT_EQ(out[2 * (Mixer::kGainRampFrames + 5)], 0.0f);
}

TEST(Mixer, DestroyedBusStopsItsVoicesAndIsReused) {
    Mixer m(48000);
    const int a = m.CreateBus();
    const VoiceHandle v = m.Play(a, SineClip(100, 1.0f), 1, true);
    m.DestroyBus(a);
    EXPECT_FALSE(m.IsActive(v));
    EXPECT_EQ(m.bus(a), nullptr);
    EXPECT_FALSE(m.Play(a, SineClip(100, 1.0f), 1, true).valid());
    // The freed number is handed out again, so an id kept after DestroyBus() could end up naming
    // somebody else's bus.
    EXPECT_EQ(m.CreateBus(), a);
    EXPECT_NE(m.bus(a), nullptr);
}
