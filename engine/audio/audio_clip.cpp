/*
 * Validates raw samples, then freezes them into a clip whose frame count is derived once.
 * FromSamples runs the cheap checks first and scans every value last. The private constructor
 * relies on those checks and repeats none of them.
 */
#include "engine/audio/audio_clip.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"

namespace engine {

// Dividing by channels needs at least 1, which FromSamples has ensured. data_ is declared before
// frames_, so it is already filled here: 96000 stereo values give 48000 frames.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int sampleRate)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int>(data_.size() / static_cast<size_t>(channels))) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate) {
    auto refuse = [&name](std::string_view why) {
        Log::Error(Log::Str("Audio clip '", name, "' refused: ", why));
        return std::shared_ptr<AudioClip>();
    };
    if (channels < 1 || channels > kMaxChannels)
        return refuse(Log::Str("channel count ", channels, " is not 1 or 2"));
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate)
        return refuse(Log::Str("sample rate ", sampleRate, " is out of range"));
    if (samples.empty()) return refuse("no samples");
    if (samples.size() % static_cast<size_t>(channels) != 0)
        return refuse(Log::Str(samples.size(), " values are not a whole number of ", channels, "-channel frames"));
    // Compared as size_t because frames_ is an int and a larger count would not survive the cast.
    if (samples.size() / static_cast<size_t>(channels) > static_cast<size_t>(std::numeric_limits<int>::max()))
        return refuse("too many frames");
    // Without an early exit the check goes a vector at a time: clips run to a million values.
    uint32_t notFinite = 0;
    // A float is infinite or NaN exactly when all its exponent bits are set, so one integer mask
    // catches both.
    for (float v : samples) notFinite |= (std::bit_cast<uint32_t>(v) & 0x7f800000u) == 0x7f800000u ? 1u : 0u;
    if (notFinite) return refuse("samples are not finite");
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }

}  // namespace engine
