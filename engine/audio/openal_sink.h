#pragma once
// The sound device: one streaming OpenAL source fed with the mixer's output. OpenAL's part is
// narrow on purpose (open the device, pick the sample format, keep a queue of buffers filled),
// so what is heard is exactly what the mixer tests check.
//
// The mixer runs on the game's clock and the device on its own, so the queue absorbs the
// difference: the sink starts (and, after running dry, restarts) playback once `startBuffers`
// buffers are queued, holds at most `bufferCount` queued plus a few buffers' worth waiting,
// and drops the oldest waiting frames when the game produces faster than the device plays.
#include <memory>
#include <string>

#include "engine/audio/audio_sink.h"

namespace engine {

struct OpenAlSettings {
    std::string deviceName;  // empty: the system's default output
    int sampleRate = 0;      // frames per second; 0 takes the device's own rate
    int bufferFrames = 512;  // frames per queued buffer
    int bufferCount = 8;     // buffers in the queue
    int startBuffers = 3;    // buffers queued before playback starts
};

class OpenAlSink final : public AudioSink {
public:
    // Null with `error` filled when no device or context can be had.
    static std::unique_ptr<OpenAlSink> Open(const OpenAlSettings& settings, std::string* error = nullptr);
    // A device without hardware or clock (ALC_SOFT_loopback) that renders only when asked,
    // in 32-bit float stereo: the deterministic way to hear what a real device would play.
    static std::unique_ptr<OpenAlSink> OpenLoopback(int sampleRate, const OpenAlSettings& settings = {},
                                                    std::string* error = nullptr);
    ~OpenAlSink() override;
    OpenAlSink(const OpenAlSink&) = delete;
    OpenAlSink& operator=(const OpenAlSink&) = delete;

    std::string_view name() const override { return "openal"; }
    int sampleRate() const override;
    void Write(const float* stereo, int frames) override;
    bool failed() const override;

    // Loopback devices only: the next `frames` stereo frames of the device's output.
    bool RenderLoopback(float* stereo, int frames);

    const std::string& deviceName() const;
    int queuedBuffers() const;
    long long droppedFrames() const;
    int underruns() const;  // times playback ran dry and restarted

private:
    struct Impl;
    explicit OpenAlSink(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
