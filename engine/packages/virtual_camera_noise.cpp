#include "engine/packages/virtual_camera_noise.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {
// Distinct, non-integer rows of the 2D noise field for each channel: at integer rows the
// field is pinned to its mid value at every lattice column, which would flatten the shake.
constexpr float kPositionLane = 0.37f;
constexpr float kRotationLane = 11.71f;
constexpr float kAxisStride = 3.13f;
}  // namespace

void VirtualCameraNoise::Advance(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt) || !std::isfinite(frequencyGain)) return;
    time_ += dt * frequencyGain;
}

Vector3 VirtualCameraNoise::Sample(const Vector3& amplitude, const Vector3& frequency, float lane) const {
    Vector3 out;
    for (int axis = 0; axis < 3; ++axis) {
        const float row = seed + lane + kAxisStride * static_cast<float>(axis);
        // The field reads about 0..1; centre it so the camera shakes around its pose.
        const float n = Mathf::PerlinNoise(time_ * frequency[axis], row) * 2.0f - 1.0f;
        out[axis] = n * amplitude[axis] * amplitudeGain;
    }
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) return Vector3::zero();
    return out;
}

Vector3 VirtualCameraNoise::positionOffset() const {
    return Sample(profile.positionAmplitude, profile.positionFrequency, kPositionLane);
}

Vector3 VirtualCameraNoise::rotationOffset() const {
    return Sample(profile.rotationAmplitude, profile.rotationFrequency, kRotationLane);
}

void VirtualCameraNoise::Inspect(Inspector& in) {
    in.Field("amplitudeGain", amplitudeGain);
    in.Field("frequencyGain", frequencyGain);
    in.Field("seed", seed);
    in.BeginGroup("profile");
    in.Field("positionAmplitude", profile.positionAmplitude);
    in.Field("positionFrequency", profile.positionFrequency);
    in.Field("rotationAmplitude", profile.rotationAmplitude);
    in.Field("rotationFrequency", profile.rotationFrequency);
    in.EndGroup();
    in.Field("noiseTime", time_);
}

}  // namespace engine
