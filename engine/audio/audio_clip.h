#pragma once
// A clip is immutable sample data shared by every source that plays it. Clips are not scene
// objects: scenes synthesize or load them once at start-up and hand out shared pointers, and a
// voice that is still playing keeps its clip alive after the scene has let go of it.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMaxSampleRate = 384000;

    // `samples` holds `channels` interleaved values per frame (just the values for mono).
    // Returns null with an error line when the channel count is not 1 or 2, the rate is not
    // positive, the data is empty, not a whole number of frames or not finite.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate);
    // 8/16/24/32-bit integer PCM and 32/64-bit float WAV files, mono or stereo, including the
    // extensible header. A missing or malformed file logs an error and returns null.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // The same from bytes already in memory; `name` is used for the clip and in error lines.
    static std::shared_ptr<AudioClip> ParseWav(std::string name, std::span<const unsigned char> bytes);

    const std::string& name() const { return name_; }
    float length() const;                      // seconds
    int samples() const { return frames_; }    // frames per channel
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Interleaved values, samples() * channels() of them.
    std::span<const float> data() const { return data_; }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int sampleRate);

    std::string name_;
    std::vector<float> data_;
    int channels_;
    int sampleRate_;
    int frames_;
};

}  // namespace engine
