/*
 * Evaluates and edits a curve held as a vector of keys in ascending time. Both key-taking
 * constructors sort, and AddKey and MoveKey insert by binary search, so Evaluate can rely on that
 * order without checking it. The static factories only choose keys and tangents; the shape comes
 * from the Hermite blend in Evaluate.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::Sort() {
  // Stable, so keys authored at the same time keep their order (a deliberate jump).
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  // Tested before the first key, so when several keys share the final time the last of them
  // supplies the value.
  if (t >= last.time) return last.value;
  if (!(t > first.time)) return first.value;  // also catches NaN
  // First key strictly after t; there is one since t < last.time, and it is not the first.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                      [](float v, const Keyframe& k) { return v < k.time; });
  // k0 is the last key at or before t. At a jump made of two keys with equal time, evaluating
  // exactly there already uses the later key.
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  if (!(dt > 0.0f)) return k1.value;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights for s in 0..1. With flat tangents, values 0 to 10 and s = 0.25, h01 is 0.15625
  // and the result 1.5625.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s spans the whole segment, so each is multiplied by
  // dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  const auto pos = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                    [](const Keyframe& k, float v) { return k.time < v; });
  // lower_bound stops at the first key not earlier than the new time, so checking this one key is
  // enough to find a duplicate.
  if (pos != keys_.end() && pos->time == key.time) return -1;
  const auto inserted = keys_.insert(pos, key);
  return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length() || !std::isfinite(key.time)) return -1;
  // Erasing first means the search and the returned index refer to the remaining keys. With times
  // 0, 1, 2, moving index 0 to 1.5 returns 1. A shared time is accepted here, unlike in AddKey.
  keys_.erase(keys_.begin() + index);
  // Goes after any key at the same time, matching the stable order of construction.
  const auto pos = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                    [](float v, const Keyframe& k) { return v < k.time; });
  const auto inserted = keys_.insert(pos, key);
  return static_cast<int>(inserted - keys_.begin());
}

bool AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return false;
  keys_.erase(keys_.begin() + index);
  return true;
}

Keyframe AnimationCurve::operator[](int index) const {
  if (index < 0 || index >= length()) return {};
  return keys_[static_cast<size_t>(index)];
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal end slopes matching the chord reduce the cubic to a straight line. Equal times would
  // divide by zero, so the slope is then 0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

}  // namespace engine
