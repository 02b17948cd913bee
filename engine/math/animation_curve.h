#pragma once
// Authored value-over-time curve: cubic Hermite segments between keys, flat outside them.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per unit time) arriving at and leaving the key. An infinite slope on either
  // side of a segment holds the left key's value across it (a step).
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Hermite between the keys around t using the left key's outTangent and the right key's
  // inTangent scaled by the key interval. Before the first key: its value; after the last
  // key: its value. Empty curve: 0. Never allocates.
  float Evaluate(float t) const;

  // Adds a key with flat tangents. Returns its index, or -1 (nothing changed) when a key
  // already sits at that time or the time is not finite.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces the key at index and re-sorts; returns the key's new index, or -1 for a bad index.
  int MoveKey(int index, const Keyframe& key);
  // False (nothing changed) for a bad index.
  bool RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // A copy of the key; a default key for a bad index.
  Keyframe operator[](int index) const;

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // S-shaped ease with flat ends from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

 private:
  void Sort();

  std::vector<Keyframe> keys_;
};

}  // namespace engine
