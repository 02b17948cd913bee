#pragma once
// Procedural hand-held shake for a virtual camera: smooth Perlin noise on the camera's position
// and rotation. The profile gives the shape (per-axis amplitudes and frequencies); the two gains
// scale it at run time, so a game can fade a shake in and out without touching the profile.
// It sits on the virtual camera's own object; VirtualCamera::GetNoise() finds it.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

struct NoiseProfile {
    Vector3 positionAmplitude{0.0f, 0.0f, 0.0f};   // metres, camera axes
    Vector3 positionFrequency{1.0f, 1.0f, 1.0f};   // cycles per second
    Vector3 rotationAmplitude{1.0f, 1.0f, 0.5f};   // degrees about pitch, yaw, roll
    Vector3 rotationFrequency{1.0f, 1.0f, 1.0f};   // cycles per second
};

class VirtualCameraNoise final : public Component {
public:
    NoiseProfile profile;
    float amplitudeGain = 1.0f;  // 0 = still
    float frequencyGain = 1.0f;  // 0 = frozen in place
    // Shifts this stage's noise field so two cameras with one profile don't shake in step.
    float seed = 0.0f;

    // Moves along the noise field by dt scaled with the frequency gain. Integrating the gain
    // (rather than multiplying absolute time by it) keeps a gain change from jumping the shake.
    void Advance(float dt);
    // Offsets for the current point of the field, already scaled by the amplitude gain.
    Vector3 positionOffset() const;  // metres, camera axes
    Vector3 rotationOffset() const;  // euler degrees, camera axes
    float noiseTime() const { return time_; }

    void Inspect(Inspector& in) override;

private:
    Vector3 Sample(const Vector3& amplitude, const Vector3& frequency, float lane) const;
    float time_ = 0.0f;
};

}  // namespace engine
