/*
 * Holds colour keys in time order and blends between the neighbours around a given time. The
 * constructor and SetKeys both sort, and keys() is read-only, so Evaluate can rely on the order.
 */
#pragma once
// Colour over a 0..1 parameter: linear blends between keys, flat outside them.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientKey {
    float time = 0;
    Color color = Color::white();
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> keys) : keys_(keys) { Sort(); }
    static Gradient TwoColor(const Color& from, const Color& to) { return {{0, from}, {1, to}}; }

    void SetKeys(std::vector<GradientKey> keys) {
        keys_ = std::move(keys);
        Sort();
    }
    const std::vector<GradientKey>& keys() const { return keys_; }

    // White when there are no keys. Never allocates.
    Color Evaluate(float t) const {
        if (keys_.empty()) return Color::white();
        if (t <= keys_.front().time) return keys_.front().color;
        if (t >= keys_.back().time) return keys_.back().color;
        // Finds the first key at or after t. With keys at 0, 0.5 and 1, t = 0.75 picks the last
        // two with weight 0.5.
        for (size_t i = 1; i < keys_.size(); ++i) {
            const GradientKey& a = keys_[i - 1];
            const GradientKey& b = keys_[i];
            if (t <= b.time) {
                const float span = b.time - a.time;
                return Color::LerpUnclamped(a.color, b.color, span > 1e-6f ? (t - a.time) / span : 1.0f);
            }
        }
        // Reached when t is NaN, as every comparison above is then false.
        return keys_.back().color;
    }

private:
    void Sort() {
        // Stable, so two inner keys sharing a time make a hard step from the first given to the
        // second.
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    }
    std::vector<GradientKey> keys_;
};

}  // namespace engine
