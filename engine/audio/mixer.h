#pragma once
// The software mixer behind every audio source. It renders stereo float frames on demand, so
// the same code feeds a sound device, the test loopback and the silent fallback, and a
// source's state (playing, position, loop, end) never depends on which of them listens.
//
// Buses belong to sources: a bus carries the source's volume, pitch, mute, pause, loop and
// priority, and every voice the source starts (its main clip and its one-shots) plays on it.
// Voices come from a fixed pool; when it is full a new sound takes the place of the least
// important playing one (highest priority number, then oldest) if that one is not more
// important than itself, and is dropped otherwise.
//
// Positions are kept in the clip's own frames as doubles, so a pitch is just a resampling step
// (pitch x clip rate / output rate, linear interpolation) and the output rate can change while
// sounds play without moving them.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

struct VoiceHandle {
    int index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
};

struct BusSettings {
    float volume = 1;   // 0..1
    float pitch = 1;    // > 0; the mixer floors it at Mixer::kMinPitch
    bool mute = false;  // silent, but voices go on advancing
    bool paused = false;
    bool loop = false;  // applies to the bus's looping voices (a source's main clip)
    int priority = 128;  // 0 most important .. 256 least
};

class Mixer {
public:
    static constexpr int kDefaultVoices = 64;
    static constexpr float kMinPitch = 0.01f;
    // Gain changes are spread over this many frames so volume steps and mutes do not click.
    static constexpr int kGainRampFrames = 64;

    explicit Mixer(int sampleRate = 48000, int maxVoices = kDefaultVoices);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    int sampleRate() const { return sampleRate_; }
    void setSampleRate(int rate);  // ignored unless positive

    // ---- buses ----
    int CreateBus();
    void DestroyBus(int bus);  // stops its voices
    void SetBus(int bus, const BusSettings& settings);
    const BusSettings* bus(int bus) const;
    bool BusActive(int bus) const;  // some voice of the bus is playing (paused or not)
    void StopBus(int bus);

    // ---- voices ----
    // `loops` voices follow the bus's loop flag; the others end with their clip. Returns an
    // invalid handle when the clip is null or the pool is full of more important sounds.
    VoiceHandle Play(int bus, const std::shared_ptr<const AudioClip>& clip, float volumeScale, bool loops);
    void Stop(VoiceHandle voice);
    bool IsActive(VoiceHandle voice) const;
    double Position(VoiceHandle voice) const;  // in clip frames; 0 for an ended voice
    int activeVoices() const;
    int maxVoices() const { return static_cast<int>(voices_.size()); }

    // ---- master (the listener) ----
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);  // clamped to 0..1
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    // ---- output ----
    // Writes `frames` interleaved stereo frames (overwriting `stereo`) and moves every voice on.
    void Render(float* stereo, int frames);
    // Moves every voice on exactly as Render would, without producing samples.
    void Advance(int frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        uint64_t serial = 0;
        float volumeScale = 1;
        float gain = 0;  // gain applied at the end of the last render, the ramp's start
        int bus = -1;
        uint32_t generation = 0;
        bool active = false;
        bool loops = false;
    };
    struct Bus {
        BusSettings settings;
        bool used = false;
    };

    const Voice* Find(VoiceHandle voice) const;
    int FindSlot(int priority);
    double Step(const Voice& v, const BusSettings& bus) const;
    float TargetGain(const Voice& v, const BusSettings& bus) const;
    bool Runs(const Voice& v) const;
    // Puts a position past the clip's end back inside it, or ends the voice; false if ended.
    bool Wrap(Voice& v, bool loops);
    void End(Voice& v);
    void RenderVoice(Voice& v, float* stereo, int frames);

    std::vector<Voice> voices_;
    std::vector<Bus> buses_;
    std::vector<int> freeBuses_;
    uint64_t nextSerial_ = 1;
    int sampleRate_;
    float masterVolume_ = 1;
    bool paused_ = false;
    bool warnedFull_ = false;
};

}  // namespace engine
