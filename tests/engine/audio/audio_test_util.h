#pragma once
// Measuring rendered sound: frequency by zero crossings, level by RMS and single-bin DFT, on
// interleaved stereo as the mixer and the sinks produce it.
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace audio_test {

inline std::vector<float> Channel(std::span<const float> stereo, int channel, size_t from = 0, size_t to = SIZE_MAX) {
    std::vector<float> out;
    const size_t frames = stereo.size() / 2;
    for (size_t i = from; i < std::min(to, frames); ++i) out.push_back(stereo[2 * i + static_cast<size_t>(channel)]);
    return out;
}

// Hz from the rising zero crossings, each placed between its two samples.
inline double ZeroCrossingFrequency(std::span<const float> mono, int sampleRate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < mono.size(); ++i) {
        if (mono[i - 1] < 0 && mono[i] >= 0) {
            const double t = static_cast<double>(i - 1) + -mono[i - 1] / (mono[i] - mono[i - 1]);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * sampleRate / (last - first);
}

inline double Rms(std::span<const float> mono) {
    if (mono.empty()) return 0;
    double sum = 0;
    for (float v : mono) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(mono.size()));
}

inline float Peak(std::span<const float> mono) {
    float p = 0;
    for (float v : mono) p = std::max(p, std::fabs(v));
    return p;
}

// Amplitude of the `frequency` component (a sine of amplitude a reads about a).
inline double ToneAmplitude(std::span<const float> mono, double frequency, int sampleRate) {
    double re = 0, im = 0;
    const double w = 2 * std::numbers::pi * frequency / sampleRate;
    for (size_t i = 0; i < mono.size(); ++i) {
        re += mono[i] * std::cos(w * static_cast<double>(i));
        im -= mono[i] * std::sin(w * static_cast<double>(i));
    }
    return 2 * std::sqrt(re * re + im * im) / static_cast<double>(mono.size());
}

inline std::shared_ptr<engine::AudioClip> SineClip(float frequency, float seconds, int sampleRate = 48000,
                                                   float amplitude = 0.5f) {
    return engine::synth::MakeClip("sine", engine::synth::Sine(frequency, seconds, sampleRate, amplitude), sampleRate);
}

}  // namespace audio_test
