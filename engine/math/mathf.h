#pragma once
// Scalar helpers shared by every formula in the engine and the game. Angles are degrees at the
// API and radians only inside the trigonometric wrappers.

#include <cmath>
#include <concepts>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive float (denormal); used as the floor of Approximately's tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// ---- basic arithmetic -------------------------------------------------------------------

inline float Abs(float v) { return std::fabs(v); }
inline int Abs(int v) { return v < 0 ? (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v) : v; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
// 1 for zero and positive values, -1 for negative ones (never 0, so it can scale safely).
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// Mixed argument types (Clamp(speed, 0, 1), Max(0, x), doubles) would otherwise be ambiguous
// between the float and int overloads; any floating-point argument makes it a float call.
template <typename T>
concept Arithmetic = std::integral<T> || std::floating_point<T>;
template <Arithmetic A, Arithmetic B>
  requires(std::floating_point<A> || std::floating_point<B>)
float Min(A a, B b) { return Min(static_cast<float>(a), static_cast<float>(b)); }
template <Arithmetic A, Arithmetic B>
  requires(std::floating_point<A> || std::floating_point<B>)
float Max(A a, B b) { return Max(static_cast<float>(a), static_cast<float>(b)); }
template <Arithmetic A, Arithmetic B, Arithmetic C>
  requires(std::floating_point<A> || std::floating_point<B> || std::floating_point<C>)
float Clamp(A v, B lo, C hi) { return Clamp(static_cast<float>(v), static_cast<float>(lo), static_cast<float>(hi)); }
template <std::floating_point T>
float Abs(T v) { return Abs(static_cast<float>(v)); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// 0 when a == b so callers never divide by zero for a degenerate range.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float rad) { return std::sin(rad); }
inline float Cos(float rad) { return std::cos(rad); }
inline float Tan(float rad) { return std::tan(rad); }
inline float Asin(float v) { return std::asin(v); }
inline float Acos(float v) { return std::acos(v); }
inline float Atan(float v) { return std::atan(v); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Pow(float b, float e) { return std::pow(b, e); }
inline float Exp(float v) { return std::exp(v); }
inline float Log(float v) { return std::log(v); }
inline float Log10(float v) { return std::log10(v); }
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
// Halves round to the even neighbour (the FPU's default mode), so 0.5 -> 0 and 1.5 -> 2.
inline float Round(float v) { return std::nearbyint(v); }

// Float -> int without undefined behaviour on NaN or out-of-range values (authored data may
// hold anything): NaN gives 0, huge values saturate.
inline int SaturateToInt(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
inline int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
inline int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }
inline int RoundToInt(float v) { return SaturateToInt(std::nearbyint(v)); }
inline bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Equal within a relative tolerance of 1e-6, with a tiny absolute floor for values near 0.
inline bool Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// ---- movement and angles -----------------------------------------------------------------

inline float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// t wraps into [0, length), also for negative t (Repeat(-1, 3) == 2).
inline float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (e.g. a tiny negative t); that is the start again.
  return (r >= length || r < 0.0f) ? 0.0f : r;
}

// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = Repeat(t, length * 2.0f);
  return length - Abs(r - length);
}

// Shortest signed difference from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

// Hermite ease between from and to (zero slope at both ends).
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}

// Critically damped spring towards target; velocity carries the state between calls.
// A non-positive deltaTime changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

// Classic 2D gradient noise, mapped to about [0, 1]; smooth, repeatable, 0.5 at integer lattice
// points.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
