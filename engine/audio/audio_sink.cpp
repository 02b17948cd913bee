#include "engine/audio/audio_sink.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoopbackSink::LoopbackSink(int sampleRate, float capacitySeconds) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
    const float seconds = std::isfinite(capacitySeconds) ? std::clamp(capacitySeconds, 0.1f, 600.0f) : 10.0f;
    capacity_ = 2 * static_cast<size_t>(std::ceil(seconds * static_cast<float>(sampleRate_)));
    samples_.reserve(capacity_);
}

void LoopbackSink::Write(const float* stereo, int frames) {
    if (frames <= 0) return;
    size_t count = 2 * static_cast<size_t>(frames);
    if (count > capacity_) {  // a single write larger than the capture: keep its end
        stereo += count - capacity_;
        count = capacity_;
    }
    if (samples_.size() + count > capacity_) {
        // Keep whole frames: drop an even number of values from the front.
        size_t drop = std::max(samples_.size() / 2, samples_.size() + count - capacity_);
        drop += drop & 1;
        drop = std::min(drop, samples_.size());
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    samples_.insert(samples_.end(), stereo, stereo + count);
}

}  // namespace engine
