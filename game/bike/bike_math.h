#pragma once
// Small vector and scalar helpers of the bike's steps. They pin down the degenerate cases the
// steps rely on (a zero normal, a zero scale speed, a rake at right angles) in one place.
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Torvik_Pro::bikemath {

// v / |v|, or zero when |v| is not above 1e-5.
inline engine::Vector3 Normalize(const engine::Vector3& v) { return v.normalized(); }

// v without its part along n; v itself for a zero n.
inline engine::Vector3 ProjectOnPlane(const engine::Vector3& v, const engine::Vector3& n) {
    const float nn = engine::Vector3::Dot(n, n);
    if (!(nn > 1e-20f)) return v;
    return v - n * (engine::Vector3::Dot(v, n) / nn);
}

// num / den, or 0 when den is 0 or the result is not finite. The speed ratios of the curves
// divide by authored scale speeds, and a bike authored with a zero top speed must still ride.
inline float SafeRatio(float num, float den) {
    if (den == 0.0f) return 0.0f;
    const float r = num / den;
    return std::isfinite(r) ? r : 0.0f;
}

// The smallest cosine of a rake angle we accept: about 84 degrees. A rake at (or past) a right
// angle would make the probe infinitely long.
inline constexpr float kMinRakeCosine = 0.1f;

// cos(angle in degrees), or 1 (no rake) when the angle is not finite or so steep that its
// cosine is below kMinRakeCosine.
inline float RakeCosine(float angleDeg) {
    const float c = std::cos(angleDeg * engine::Mathf::Deg2Rad);
    return (std::isfinite(c) && c >= kMinRakeCosine) ? c : 1.0f;
}
inline bool RakeUsable(float angleDeg) {
    const float c = std::cos(angleDeg * engine::Mathf::Deg2Rad);
    return std::isfinite(c) && c >= kMinRakeCosine;
}

// Length of a wheel's ground probe: one radius above the mount down to the ground under a
// raked wheel, radius + radius / cos(rake).
inline float ProbeLength(float radius, float rakeDeg) { return radius + radius / RakeCosine(rakeDeg); }

// RakeCosine of the bike's two rake angles, worked out again only when an angle changes: the
// probes and the step ask for them four times a physics step, and a cosine each time was a
// tenth of the controller's own cost.
class RakeCosines {
public:
    float operator()(float angleDeg) {
        for (int i = 0; i < 2; ++i)
            if (angle_[i] == angleDeg) return cosine_[i];
        const int i = next_;
        next_ ^= 1;
        angle_[i] = angleDeg;
        cosine_[i] = RakeCosine(angleDeg);
        return cosine_[i];
    }
    float ProbeLength(float radius, float angleDeg) { return radius + radius / (*this)(angleDeg); }

private:
    float angle_[2] = {NAN, NAN};  // NaN never equals an angle, so both start empty
    float cosine_[2] = {1, 1};
    int next_ = 0;
};

// cos of a rotation's roll (its Euler z, as Quaternion::eulerAngles reads it) without working
// out the angles: the roll is atan2(m10, m11) of the rotation matrix, and the pole where the
// engine reads the roll as 0 gives 1.
inline float CosRoll(const engine::Quaternion& rotation) {
    const engine::Quaternion q = rotation.normalized();
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    return cosX > 1e-4f ? m11 / cosX : 1.0f;
}

// Moves x toward y by at most step.
inline float MoveTowards(float x, float y, float step) { return engine::Mathf::MoveTowards(x, y, step); }

// A rate per second turned into this frame's fraction, limited to 0..1.
inline float Fraction(float ratePerSecond, float dt) { return engine::Mathf::Clamp01(ratePerSecond * dt); }

}  // namespace Torvik_Pro::bikemath
