// A playing scene's audio work allocates nothing frame after frame: mixing, one-shots, the
// setters game code calls every frame and the listener switches.
#include <gtest/gtest.h>


#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "tests/engine/audio/audio_test_util.h"

#include "tests/support/allocation_counter.h"

using alloc_count::g_allocations;
using alloc_count::g_counting;

using namespace engine;

TEST(AudioSteadyState, MixingAndPerFrameCallsDoNotAllocate) {
    if (!alloc_count::kCountingAllocations)
        GTEST_SKIP() << "allocations are counted in builds without the address sanitizer";
    World world;
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    audio.UseLoopback(48000, 1.0f);  // a short capture, so the test also runs through its wrap
    auto* engineSound = world.CreateGameObject("engine")->AddComponent<AudioSource>();
    engineSound->setClip(audio_test::SineClip(80, 1.0f));
    engineSound->setLoop(true);
    engineSound->Play();
    auto* sfx = world.CreateGameObject("sfx")->AddComponent<AudioSource>();
    auto blip = synth::MakeClip("blip", synth::Blip(900, 600, 0.1f, 48000), 48000);

    auto frame = [&](int i) {
        engineSound->setPitch(1.0f + 0.01f * static_cast<float>(i % 50));
        engineSound->setVolume(0.5f + 0.005f * static_cast<float>(i % 100));
        engineSound->setMute(i % 7 == 0);
        if (i % 3 == 0) sfx->PlayOneShot(blip, 0.8f);
        if (i % 40 == 0) sfx->Play();  // no clip: warns, so only in the warm-up
        AudioListener::setPause(i % 11 == 0);
        AudioListener::setVolume(0.9f);
        (void)engineSound->isPlaying();
        (void)engineSound->time();
        audio.Mix(800);
    };
    Log::SetEcho(false);
    for (int i = 0; i < 120; ++i) frame(i);  // warm-up: capture buffer, log, voice pool
    Log::SetEcho(true);

    g_allocations = 0;
    g_counting = true;
    for (int i = 1; i < 400; ++i)
        if (i % 40 != 0) frame(i);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_TRUE(engineSound->isPlaying());
}
