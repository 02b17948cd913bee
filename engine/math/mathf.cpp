#include "engine/math/mathf.h"

#include <cstdint>

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  // Below this the spring would be too stiff to integrate in one step.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Pade-style approximation of exp(-x), accurate enough and cheap.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = Max(0.0f, maxSpeed) * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the real target: land on it and stop.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

namespace {

// Integer hash of a lattice corner; stands in for a permutation table so the noise needs no
// global data.
uint32_t HashCorner(int32_t ix, int32_t iy) {
  uint32_t h = static_cast<uint32_t>(ix) * 0x8da6b343u ^ static_cast<uint32_t>(iy) * 0xd8163841u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Dot of one of eight gradient directions with the offset from the corner.
float Gradient(uint32_t h, float dx, float dy) {
  switch (h & 7u) {
    case 0: return dx + dy;
    case 1: return -dx + dy;
    case 2: return dx - dy;
    case 3: return -dx - dy;
    case 4: return dx;
    case 5: return -dx;
    case 6: return dy;
    default: return -dy;
  }
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

int32_t LatticeCell(float v) {
  // Wrap far coordinates so the int conversion stays defined; the pattern repeats every 2^16.
  const float wrapped = v - std::floor(v / 65536.0f) * 65536.0f;
  return static_cast<int32_t>(std::floor(wrapped)) & 0xFFFF;
}

}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float fx = x - std::floor(x);
  const float fy = y - std::floor(y);
  const int32_t ix = LatticeCell(x);
  const int32_t iy = LatticeCell(y);
  const int32_t ix1 = (ix + 1) & 0xFFFF;
  const int32_t iy1 = (iy + 1) & 0xFFFF;
  const float n00 = Gradient(HashCorner(ix, iy), fx, fy);
  const float n10 = Gradient(HashCorner(ix1, iy), fx - 1.0f, fy);
  const float n01 = Gradient(HashCorner(ix, iy1), fx, fy - 1.0f);
  const float n11 = Gradient(HashCorner(ix1, iy1), fx - 1.0f, fy - 1.0f);
  const float u = Fade(fx);
  const float v = Fade(fy);
  const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
  // The raw value stays within about [-1, 1].
  return Clamp01(0.5f + 0.5f * n);
}

}  // namespace engine::Mathf
