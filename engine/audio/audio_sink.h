#pragma once
// Where the mixer's output goes. The audio system pulls the frame's worth of frames from the
// mixer (the frame's real time at the sink's rate) and hands them to the sink, so every sink
// sees the same sounds at the same positions; only what happens to the samples differs.
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual std::string_view name() const = 0;
    virtual int sampleRate() const = 0;
    // False for a sink that throws samples away: the mixer then only advances its voices.
    virtual bool wantsSamples() const { return true; }
    // Interleaved stereo, values in -1..1.
    virtual void Write(const float* stereo, int frames) = 0;
    // True once the output is gone for good (a device unplugged); the system then goes silent.
    virtual bool failed() const { return false; }
};

// Silence that keeps time: used when no device opens, so sources still play, loop and end.
class NullSink final : public AudioSink {
public:
    explicit NullSink(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}
    std::string_view name() const override { return "null"; }
    int sampleRate() const override { return sampleRate_; }
    bool wantsSamples() const override { return false; }
    void Write(const float*, int) override {}

private:
    int sampleRate_;
};

// Keeps what was rendered, for tests and tools: no device, no clock, fully deterministic.
// The capture holds at most `capacitySeconds`; beyond that the oldest half is dropped, so a
// long run never allocates after start-up.
class LoopbackSink final : public AudioSink {
public:
    LoopbackSink(int sampleRate, float capacitySeconds);
    std::string_view name() const override { return "loopback"; }
    int sampleRate() const override { return sampleRate_; }
    void Write(const float* stereo, int frames) override;

    // Interleaved stereo frames rendered since the last Clear().
    std::span<const float> output() const { return samples_; }
    int frames() const { return static_cast<int>(samples_.size() / 2); }
    void Clear() { samples_.clear(); }

private:
    std::vector<float> samples_;
    size_t capacity_;  // in floats
    int sampleRate_;
};

}  // namespace engine
