#pragma once
// The world's audio: owns the mixer and the output, and after LateUpdate mixes the frame's real
// time worth of sound (audio ignores the time scale; the listener pause is its own switch).
//
// Output is chosen before the first sound plays. The default is the system's sound device
// through OpenAL, opened when something first plays; if none opens, one warning is logged and
// sound goes on silently: sources still play, loop, end and report their time.
//
// Why our own mixer in front of one streaming OpenAL source, rather than an OpenAL source per
// audio source: the device, the test loopback and the silent fallback then share one code path,
// so tests hear exactly what ships; playback state advances on the game's clock, so headless
// runs are deterministic and the no-device case keeps time for free; mute-but-keep-playing,
// positions, loop ends and voice stealing are ours to define and test; and OpenAL is left with
// the narrow job of a buffer queue. The price is the queue's latency (about 35 ms to start
// with the default settings) and a gap when one frame takes longer than the whole queue
// (about 90 ms). Everything runs on the main thread; there is no audio thread to lock against.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_sink.h"
#include "engine/audio/mixer.h"
#include "engine/audio/openal_sink.h"
#include "engine/core/world_system.h"

namespace engine {

class AudioSystem final : public WorldSystem {
public:
    // Frames mixed per pass; bounds the scratch buffer, not the frame's length.
    static constexpr int kChunkFrames = 1024;
    // After the animation systems: sources read what LateUpdate and the rigs wrote.
    static constexpr int kOrder = 100;

    AudioSystem();
    ~AudioSystem() override;
    int order() const override { return kOrder; }
    void OnAfterLateUpdate() override;

    // ---- output ----
    // Render into memory at `sampleRate` with no device: deterministic, for tests and tools.
    void UseLoopback(int sampleRate = 48000, float captureSeconds = 10);
    // Keep time without producing sound (headless runs that must not touch a device).
    void UseNullOutput(int sampleRate = 48000);
    // The sound device (the default), opened when the first sound plays.
    void UseOpenAL(OpenAlSettings settings = {});
    // Any other sink, used from the next frame on; null means silence.
    void UseSink(std::unique_ptr<AudioSink> sink);

    // "openal" (also while waiting to open), "loopback", "null" or the custom sink's name.
    std::string_view backendName() const;
    int sampleRate() const { return mixer_.sampleRate(); }
    AudioSink* sink() const { return sink_.get(); }
    // The capture of UseLoopback, else null.
    LoopbackSink* loopback() const { return loopback_; }

    // Mixes `frames` now and sends them out, as a frame does with its share.
    void Mix(int frames);

    // ---- the listener (AudioListener's static switches live here, with the world) ----
    bool paused() const { return mixer_.paused(); }
    void setPaused(bool paused) { mixer_.setPaused(paused); }
    float volume() const { return mixer_.masterVolume(); }
    void setVolume(float volume);  // clamped to 0..1; NaN is refused with a warning

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

private:
    void OpenDevice();
    void Install(std::unique_ptr<AudioSink> sink);

    Mixer mixer_;
    std::unique_ptr<AudioSink> sink_;
    LoopbackSink* loopback_ = nullptr;
    std::optional<OpenAlSettings> pendingDevice_;
    std::vector<float> scratch_;
    double carry_ = 0;  // fraction of a frame left over from the last mix
};

}  // namespace engine
