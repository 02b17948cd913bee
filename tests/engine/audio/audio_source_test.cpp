// Audio sources in a world, heard through the loopback output: what plays, at what pitch and
// level, and how the component lifecycle and the listener switches change it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "tests/engine/audio/audio_test_util.h"

using namespace engine;
using namespace audio_test;

namespace {

// Steps a World in frames of 1/60 s and measures the samples its AudioSystem renders to a 48 kHz
// loopback. Source() builds a configured object, the test starts it, and Run() clears the
// loopback, steps the world and returns only what that span produced. Checks on the signal
// (frequency, amplitude, peak) are paired with checks on the component (time(), isPlaying()),
// because a silent source may still be advancing and a stopped one must also be silent. Successive
// Run() calls continue the same playback, so expected times add up across them.
constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 60.0f;

struct AudioSourceTest : ::testing::Test {
    World world;
    // Bound from `world`, so it must stay declared after it: members are initialised in
    // declaration order.
    AudioSystem& audio = world.GetSystem<AudioSystem>();

    AudioSourceTest() { audio.UseLoopback(kRate); }

    // The object is already active when the component is added, so the source wakes without a clip
    // and stays quiet; tests start it with Play(). The world keeps the object, and the returned
    // pointer is only borrowed.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop, const char* name = "speaker") {
        GameObject* go = world.CreateGameObject(name);
        auto* s = go->AddComponent<AudioSource>();
        s->setClip(std::move(clip));
        s->setLoop(loop);
        return s;
    }

    // Runs `seconds` of frames and returns what was heard meanwhile.
    std::vector<float> Run(float seconds) {
        audio.loopback()->Clear();
        // Rounds because the float quotient can land just under a whole number, and truncation
        // would then drop a frame. 0.3 s gives 18 frames of 800 samples, or 14400 per channel.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
        // Copied into a vector so the samples outlast the Clear() at the start of the next Run().
        const auto out = audio.loopback()->output();
        return {out.begin(), out.end()};
    }
};

}  // namespace

TEST_F(AudioSourceTest, PitchedLoopingSourceSoundsAtThePitchedFrequency) {
    AudioSource* s = Source(SineClip(440, 1.0f), true);
    s->setPitch(1.5f);
    s->Play();
    const std::vector<float> out = Run(2.0f);  // three passes through the one-second loop
    ASSERT_EQ(out.size(), 2u * 2 * kRate);
    // 440 Hz at pitch 1.5 is 660 Hz, with 1% tolerance. The clip holds 440 whole cycles, so the
    // loop seam adds no stray crossing.
    EXPECT_NEAR(ZeroCrossingFrequency(Channel(out, 0), kRate), 660.0, 6.6);
    EXPECT_NEAR(ZeroCrossingFrequency(Channel(out, 1), kRate), 660.0, 6.6);
    EXPECT_NEAR(ToneAmplitude(Channel(out, 0), 660, kRate), 0.5, 0.02);
    EXPECT_TRUE(s->isPlaying());
    Run(0.1f);
    EXPECT_NEAR(s->time(), 0.15f, 0.002f);  // 2.1 s at pitch 1.5 is 3.15 s into a 1 s loop
}

TEST_F(AudioSourceTest, MutedSourceIsSilentWhileItKeepsPlayingAndAdvancing) {
    AudioSource* s = Source(SineClip(440, 4.0f), true);
    s->Play();
    Run(0.5f);
    s->setMute(true);
    Run(0.1f);  // past the fade
    // Read after the fade so that the next half second is measured with the mute fully in effect;
    // time() must still grow by 0.5 s in it.
    const float before = s->time();
    const std::vector<float> muted = Run(0.5f);
    EXPECT_LT(Rms(Channel(muted, 0)), 1e-4);
    EXPECT_LT(Rms(Channel(muted, 1)), 1e-4);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time() - before, 0.5f, 0.002f);

    s->setMute(false);
    const std::vector<float> back = Run(0.5f);
    EXPECT_NEAR(ZeroCrossingFrequency(Channel(back, 0), kRate), 440.0, 4.4);
    // Skipping 4800 samples (0.1 s) leaves the fade back in out of the level. A sine of amplitude
    // 0.5 has an RMS of 0.5/√2, about 0.354.
    EXPECT_NEAR(Rms(Channel(back, 0, 4800)), 0.5 / std::sqrt(2.0), 0.01);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreKeptInRange) {
    AudioSource* s = Source(SineClip(440, 1.0f), true);
    LogCapture log;
    // One input goes to both setters because their ranges differ: 1.4 is cut to 1.0 as a volume
    // but is a valid pitch, and 0 is a valid volume but is raised to the floor as a pitch.
    struct Case {
        float in, volume, pitch;
    } cases[] = {
        {0.35f, 0.35f, 0.35f}, {1.4f, 1.0f, 1.4f},   {-0.2f, 0.0f, AudioSource::kMinPitch},
        {0.0f, 0.0f, AudioSource::kMinPitch},       {500.0f, 1.0f, AudioSource::kMaxPitch},
    };
    for (const Case& c : cases) {
        s->setVolume(c.in);
        s->setPitch(c.in);
        EXPECT_FLOAT_EQ(s->volume(), c.volume) << c.in;
        EXPECT_FLOAT_EQ(s->pitch(), c.pitch) << c.in;
    }
    EXPECT_TRUE(log.entries().empty());  // out-of-range values are routine, not errors

    s->setVolume(0.5f);
    s->setPitch(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN leaves the previous value in place, and the six calls here log a single message
    // between them.
    for (int i = 0; i < 3; ++i) {
        s->setVolume(nan);
        s->setPitch(nan);
    }
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.0f);
    EXPECT_EQ(log.Count("not a number"), 1);
}

TEST_F(AudioSourceTest, VolumeScalesTheOutputAndThePitchFloorStillMoves) {
    AudioSource* s = Source(SineClip(440, 1.0f), true);
    s->setVolume(0.25f);
    s->Play();
    EXPECT_NEAR(Peak(Channel(Run(0.5f), 0)), 0.125f, 0.002f);

    s->setPitch(-3.0f);  // kept at the floor: creeping forward, never backward or frozen
    const float before = s->time();
    Run(1.0f);
    // time() counts seconds of the clip, not of the world, so one second at the floor pitch moves
    // it by kMinPitch. Starting near 0.5 s keeps the loop's wrap out of the difference.
    EXPECT_NEAR(s->time() - before, AudioSource::kMinPitch, 1e-3);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotClipEndsAndLoopingClipGoesRound) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        AudioSource* s = Source(SineClip(440, 0.25f), loop);
        s->Play();
        Run(0.2f);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), 0.2f, 0.001f);
        const std::vector<float> out = Run(0.1f);
        // The 0.25 s clip runs out 0.05 s into this second run, so the tail starts at 0.06 s, just
        // past the end. After 0.3 s in all, the looping source stands at 0.3 - 0.25 = 0.05 s,
        // while the other has gone back to 0.
        const std::vector<float> tail = Channel(out, 0, static_cast<size_t>(0.06 * kRate));
        if (loop) {
            EXPECT_TRUE(s->isPlaying());
            EXPECT_NEAR(s->time(), 0.05f, 0.001f);
            EXPECT_GT(Rms(tail), 0.3);
        } else {
            EXPECT_FALSE(s->isPlaying());
            EXPECT_EQ(s->time(), 0.0f);
            EXPECT_EQ(Peak(tail), 0.0f);
        }
        s->Stop();
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    // Low amplitudes keep the mix below full scale: 0.2 + 0.2 + 0.2 + 0.1 is 0.7 at most. The 0.4
    // s window holds whole cycles of all three tones (280, 120 and 200), so one does not leak into
    // another's reading.
    AudioSource* s = Source(SineClip(700, 1.0f, kRate, 0.2f), true);
    s->Play();
    auto low = SineClip(300, 0.5f, kRate, 0.2f);
    auto high = SineClip(500, 0.5f, kRate, 0.2f);
    s->PlayOneShot(low);
    s->PlayOneShot(low);  // the same clip twice: two voices, twice the level
    s->PlayOneShot(high, 0.5f);
    const std::vector<float> out = Run(0.4f);
    const std::vector<float> left = Channel(out, 0);
    EXPECT_NEAR(ToneAmplitude(left, 700, kRate), 0.2, 0.01);
    EXPECT_NEAR(ToneAmplitude(left, 300, kRate), 0.4, 0.01);
    EXPECT_NEAR(ToneAmplitude(left, 500, kRate), 0.1, 0.01);
    EXPECT_EQ(audio.mixer().activeVoices(), 4);

    Run(0.2f);  // the one-shots are over; the main clip is not
    EXPECT_EQ(audio.mixer().activeVoices(), 1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(ToneAmplitude(Channel(Run(0.5f), 0), 700, kRate), 0.2, 0.01);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(low);
    EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts as playing
    s->Stop();                    // and Stop ends it too
    EXPECT_EQ(Peak(Channel(Run(0.1f), 0)), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource* s = Source(SineClip(440, 2.0f), false);
    s->Play();
    Run(0.3f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Exact zero is expected from the first sample, so a pause cuts the sound without leaving a
    // fade tail in the output.
    const std::vector<float> paused = Run(0.5f);
    EXPECT_EQ(Peak(Channel(paused, 0)), 0.0f);
    EXPECT_NEAR(s->time(), 0.3f, 0.001f);
    s->UnPause();
    Run(0.2f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.001f);
    s->Play();  // from the start again
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, ListenerPauseSilencesAndFreezesWithoutStopping) {
    AudioSource* s = Source(SineClip(440, 2.0f), true);
    s->Play();
    Run(0.3f);
    // Unlike Pause() on the source, this leaves isPlaying() true: the source is still playing,
    // only its time stands still.
    AudioListener::setPause(true);
    EXPECT_TRUE(AudioListener::pause());
    s->PlayOneShot(SineClip(300, 0.5f));  // waits for the pause to end
    const std::vector<float> out = Run(0.5f);
    EXPECT_EQ(Peak(Channel(out, 0)), 0.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 0.001f);

    AudioListener::setPause(false);
    const std::vector<float> resumed = Run(0.3f);
    EXPECT_NEAR(s->time(), 0.6f, 0.001f);
    // The one-shot shows at full amplitude across the whole 0.3 s window, which proves that it
    // began at the resume and lost nothing during the pause. The 440 Hz loop has 132 whole cycles
    // here and does not disturb the reading.
    EXPECT_NEAR(ToneAmplitude(Channel(resumed, 0), 300, kRate), 0.5, 0.02);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesAllOutputAndIsClamped) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioSource* s = Source(SineClip(440, 1.0f), true);
    s->Play();
    AudioListener::setVolume(0.5f);
    // Lets the level settle before the peak is taken; a louder start would otherwise set the peak.
    Run(0.1f);
    EXPECT_NEAR(Peak(Channel(Run(0.5f), 0)), 0.25f, 0.002f);

    LogCapture log;
    // The rows run in order and the last depends on the one before it: NaN is refused, so the
    // volume stays at 0.8.
    struct Case {
        float in, expected;
    } cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.8f, 0.8f}, {std::numeric_limits<float>::quiet_NaN(), 0.8f}};
    for (const Case& c : cases) {
        AudioListener::setVolume(c.in);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.expected) << c.in;
    }
    EXPECT_EQ(log.Count("not a number"), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectFirstShows) {
    GameObject* go = world.CreateGameObject("music");
    go->SetActive(false);  // configured before it wakes, as a scene builder does
    auto* s = go->AddComponent<AudioSource>();
    s->setClip(SineClip(440, 1.0f));
    s->setLoop(true);
    EXPECT_TRUE(s->playOnAwake());
    EXPECT_FALSE(s->isPlaying());
    // Activation is what wakes the source, and by now its clip is set. Added to an active object,
    // it would wake before setClip(), as `quiet` does below.
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    auto* quiet = world.CreateGameObject("quiet")->AddComponent<AudioSource>();  // no clip yet: nothing to play
    EXPECT_FALSE(quiet->isPlaying());
}

namespace {
// Finds its sibling in Awake(), so the source may be added after this component but must be there
// before the object is activated.
struct StartsMusicOnWake : Component {
    void Awake() override { GetComponent<AudioSource>()->Play(); }
};
}  // namespace

TEST_F(AudioSourceTest, SourcePlayedFromAnEarlierComponentsAwakePlays) {
    GameObject* go = world.CreateGameObject("menu");
    go->SetActive(false);
    go->AddComponent<StartsMusicOnWake>();  // wakes before the source below it
    auto* s = go->AddComponent<AudioSource>();
    s->setClip(SineClip(440, 2.0f));
    s->setPlayOnAwake(false);  // only the other component's call can start it
    // Captures the activation itself: a refused Play() logs a message, so an empty log shows that
    // the early call was accepted.
    LogCapture log;
    go->SetActive(true);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(s->isPlaying());
    Run(0.25f);
    EXPECT_NEAR(s->time(), 0.25f, 0.001f);
}

TEST_F(AudioSourceTest, HidingStopsDisablingHoldsAndEnablingResumes) {
    AudioSource* s = Source(SineClip(440, 2.0f), true);
    s->Play();
    Run(0.3f);

    // Disabling keeps the position and enabling goes on from 0.3 s. Deactivating the object,
    // further down, drops the position to 0.
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(Channel(Run(0.2f), 0)), 0.0f);
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 0.001f);

    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(Peak(Channel(Run(0.2f), 0)), 0.0f);
    {
        LogCapture log;
        // Both ways of starting a sound are refused while the object is inactive, each with its
        // own message, and neither is queued for later.
        s->Play();
        s->PlayOneShot(s->clip());
        EXPECT_EQ(log.Count("ignored"), 2);
        EXPECT_FALSE(s->isPlaying());
    }
    s->setPlayOnAwake(false);
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());  // stopped stays stopped without play-on-awake
    // The object woke long ago, so this shows that play-on-awake acts at each later activation
    // too, and from the start of the clip.
    s->setPlayOnAwake(true);
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    Destroy(s->gameObject());
    // Steps one frame after Destroy() so that a deferred removal is done before the voices are
    // counted.
    world.Step(kFrame);
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, InstantiatedCopyTakesTheSettingsAndPlaysOnItsOwn) {
    AudioSource* s = Source(SineClip(440, 2.0f), true);
    s->setVolume(0.4f);
    s->setPitch(1.25f);
    s->setMute(true);
    s->setSpatialBlend(1.0f);
    s->setPriority(40);
    s->Play();
    Run(0.5f);

    // The copy wakes with the clip and settings already in place, which is why it plays at once.
    // Its position is its own: 0, while the original is 0.5 × 1.25 = 0.625 s into the clip.
    AudioSource* copy = Instantiate(s);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), s->clip());
    EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
    EXPECT_FLOAT_EQ(copy->pitch(), 1.25f);
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->mute());
    EXPECT_FLOAT_EQ(copy->spatialBlend(), 1.0f);
    EXPECT_EQ(copy->priority(), 40);
    EXPECT_TRUE(copy->isPlaying());  // played on awake, from the start
    EXPECT_EQ(copy->time(), 0.0f);
    copy->Stop();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f * 1.25f, 0.002f);
}

TEST_F(AudioSourceTest, AudioRunsOnRealTimeWhileTheGameIsPaused) {
    AudioSource* s = Source(SineClip(440, 2.0f), false);
    s->Play();
    // Game time stands still at scale 0, yet Run() still steps 30 frames and the source must
    // advance by their unscaled length, 0.5 s.
    Time::setTimeScale(0);
    Run(0.5f);
    Time::setTimeScale(1);
    EXPECT_NEAR(s->time(), 0.5f, 0.001f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainSoundOnly) {
    AudioSource* s = Source(SineClip(440, 2.0f), true);
    s->Play();
    s->PlayOneShot(SineClip(300, 1.0f));
    Run(0.1f);
    // Of the two voices only the one-shot is left. The new clip does not start by itself; it needs
    // another Play().
    s->setClip(SineClip(550, 1.0f));
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(audio.mixer().activeVoices(), 1);
    LogCapture log;
    s->setClip(nullptr);
    s->Play();
    EXPECT_TRUE(log.Contains("has no clip", LogLevel::Warning));
}
