// The OpenAL output: heard through an ALC_SOFT_loopback device (no hardware, no clock), the
// default device under the "No Output" driver, and the silent fallback when none opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "tests/engine/audio/audio_test_util.h"

using namespace engine;
using namespace audio_test;

namespace {

// Before OpenAL reads its configuration: never reach for a sound card from tests.
const bool kNullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(OpenAlOutput, StreamedMixIsWhatTheDevicePlays) {
    ASSERT_TRUE(kNullDriver);
    constexpr int kRate = 48000;
    std::string error;
    std::unique_ptr<OpenAlSink> device = OpenAlSink::OpenLoopback(kRate, {}, &error);
    if (!device) GTEST_SKIP() << error;
    OpenAlSink* sink = device.get();

    World world;
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    audio.UseSink(std::move(device));
    EXPECT_EQ(audio.backendName(), "openal");
    EXPECT_EQ(audio.sampleRate(), kRate);

    auto* source = world.CreateGameObject("engine")->AddComponent<AudioSource>();
    source->setClip(SineClip(440, 1.0f));
    source->setLoop(true);
    source->setPitch(1.5f);
    source->Play();

    // The device takes a frame's worth after each frame, as a real one would in real time.
    std::vector<float> heard;
    std::vector<float> block(2 * 800);
    for (int i = 0; i < 120; ++i) {
        world.Step(kFrame);
        ASSERT_TRUE(sink->RenderLoopback(block.data(), 800));
        heard.insert(heard.end(), block.begin(), block.end());
    }
    // Skip the start, where the queue is still filling before playback begins.
    const std::vector<float> left = Channel(heard, 0, kRate / 4);
    const std::vector<float> right = Channel(heard, 1, kRate / 4);
    EXPECT_NEAR(ZeroCrossingFrequency(left, kRate), 660.0, 6.6);
    EXPECT_NEAR(ZeroCrossingFrequency(right, kRate), 660.0, 6.6);
    EXPECT_NEAR(ToneAmplitude(left, 660, kRate), 0.5, 0.05);
    EXPECT_EQ(sink->underruns(), 0);
    EXPECT_EQ(sink->droppedFrames(), 0);

    source->setMute(true);
    for (int i = 0; i < 10; ++i) {
        world.Step(kFrame);
        sink->RenderLoopback(block.data(), 800);
    }
    EXPECT_LT(Rms(Channel(block, 0)), 1e-4);
    EXPECT_TRUE(source->isPlaying());
}

TEST(OpenAlOutput, MissingDeviceFallsBackToSilenceThatKeepsTime) {
    World world;
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    audio.UseOpenAL({.deviceName = "rr-no-such-device"});
    auto* source = world.CreateGameObject("bell")->AddComponent<AudioSource>();
    source->setClip(SineClip(440, 1.0f));
    source->Play();

    LogCapture log;
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_EQ(log.Count("Audio output unavailable"), 1);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(audio.backendName(), "null");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.001f);
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_FALSE(source->isPlaying());  // the one-second clip ended on time
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(OpenAlOutput, DefaultDeviceOpensOnlyOnceSomethingPlays) {
    ASSERT_TRUE(kNullDriver);
    World world;
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    auto* source = world.CreateGameObject("music")->AddComponent<AudioSource>();
    world.Step(kFrame);
    EXPECT_EQ(audio.sink(), nullptr);  // nothing to hear, no device

    source->setClip(SineClip(440, 1.0f));
    source->setLoop(true);
    source->Play();
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    if (audio.backendName() == "null") GTEST_SKIP() << "no OpenAL output device here";
    auto* device = dynamic_cast<OpenAlSink*>(audio.sink());
    ASSERT_NE(device, nullptr);
    EXPECT_GT(device->queuedBuffers(), 0);
    EXPECT_EQ(audio.sampleRate(), device->sampleRate());
    EXPECT_TRUE(source->isPlaying());
}
