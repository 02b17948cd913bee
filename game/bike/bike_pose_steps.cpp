// The frame steps that turn the bike and pose its visible parts: handlebar, heading (a bicycle
// model with the wheelbase and the steering angle), lean, burnout spin, wheelie and wheel spin.
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "game/bike/bike_math.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;
namespace bm = bikemath;

void TorvikBikeControllerPro::steeringAnimation(int direction) {
    const float t = engine::Time::deltaTime();
    const BikeSettings& s = bikeSettings;
    currentSteerAngle = s.maxTurnAngle *
                        bikeCurves.SteeringCurve.Evaluate(bm::SafeRatio(Mathf::Abs(localBikeVelocity().z), s.maxSpeed));
    // Full opposite lock in a hand-brake slide: the rider countersteers.
    const float angle = bikeInput.HandBrake > 0 ? -s.maxTurnAngle : currentSteerAngle;
    engine::Transform* steering = bikeReferences.BikeSteering.get();
    if (!steering) return;
    const Quaternion goal = Quaternion::Euler(0, angle * static_cast<float>(direction), 0);
    steering->setLocalRotation(Quaternion::Slerp(steering->localRotation(), goal, t * s.steeringAnimationSpeed));
}

void TorvikBikeControllerPro::AddTurning(float direction) {
    const float t = engine::Time::deltaTime();
    const BikeSettings& s = bikeSettings;
    if (s.useLerpTurning) direction = bm::MoveTowards(steerSmoother, direction, t * s.turnLerpSpeed);
    steerSmoother = direction;

    engine::Transform* rotator = bikeReferences.Rotator.get();
    if (!rotator) return;
    if (bikeIsGrounded) {
        const float k = bikeInput.HandBrake > 0 ? s.driftTurnFactor : 1.0f;
        const float steer = direction * currentSteerAngle * Mathf::Deg2Rad;
        if (Mathf::Abs(steer) < 0.01f) return;
        // Speed over the turning radius wheelbase / tan(steer). Written as a product so neither
        // a zero wheelbase nor a tangent near zero divides: a bike whose wheels stand at one
        // point has no turning radius, and it does not turn.
        if (!(wheelbase > 1e-4f)) return;
        const float yawRate = localBikeVelocity().z * std::tan(steer) / wheelbase;  // rad/s
        const float degrees = k * yawRate * t * Mathf::Rad2Deg;
        if (!std::isfinite(degrees)) return;
        rotator->setRotation(Quaternion::AngleAxis(degrees, projectedBikeUp) * rotator->rotation());
    } else if (s.canSteerInAir) {
        const float degrees = steerSmoother * t * s.turnSpeedInAir;
        rotator->setRotation(Quaternion::AngleAxis(degrees, Vector3::up()) * rotator->rotation());
    }
}

void TorvikBikeControllerPro::leaningAnimation(float direction) {
    const float t = engine::Time::deltaTime();
    const BikeSettings& s = bikeSettings;
    leanSmoother = bm::MoveTowards(leanSmoother, direction, t * 10.0f);
    const float c = bikeCurves.LeanCurve.Evaluate(bm::SafeRatio(localBikeVelocity().magnitude(), s.maxSpeed));
    const float a = leanSmoother >= 0 ? -s.maxLeanAngle * c : s.maxLeanAngle * c;
    const float roll = Mathf::Abs(leanSmoother) * a;
    if (engine::Transform* lean = bikeReferences.LeanTransform.get())
        lean->setLocalRotation(
            Quaternion::Slerp(lean->localRotation(), Quaternion::Euler(0, 0, roll), t * s.leaningAnimationSpeed));
    currentLeanAngle = roll;
}

void TorvikBikeControllerPro::ApplyBurnoutRotation() {
    if (!isBournoutRotating) return;
    engine::Transform* rotator = bikeReferences.Rotator.get();
    const float step = engine::Time::fixedDeltaTime();
    if (!rotator || !(step > 0)) return;
    // rotationAmount is per physics step; scaled to this frame it is burnoutRotationSpeed x
    // burnoutLerp degrees per second.
    const float degrees = (engine::Time::deltaTime() / step) * burnoutLerp * rotationDirection * rotationAmount;
    rotator->setRotation(Quaternion::AngleAxis(degrees, Vector3::up()) * rotator->rotation());
}

void TorvikBikeControllerPro::wheelieAnimation() {
    const float t = engine::Time::deltaTime();
    const BikeSettings& s = bikeSettings;
    const bool held = bikeInput.Wheelie > 0;
    if (held) {
        if (rearWheelIsGrounded) isDoingWheelie = true;
    } else if (frontWheelIsGrounded) {
        isDoingWheelie = false;  // the wheelie ends when the front wheel lands
    }

    const Vector3 up = Vector3::up();
    const bool steep = Vector3::Angle(up, groundNormal_rear) > 20 || Vector3::Angle(up, groundNormal_front) > 20 ||
                       Vector3::Angle(up, groundNormal) > 20;
    float target = 0;
    float fraction = t * s.wheelieAnimationSpeed;
    if (steep) {
        if (isDoingWheelie) fraction = t * s.alignRotatorSpeed_Ground;
        isDoingWheelie = false;
    } else if (isDoingWheelie && held) {
        target = -s.maxWheelieAngle;  // negative pitch lifts the front
    }

    engine::Transform* wheelie = bikeReferences.WheelieTransform.get();
    if (!wheelie) return;
    const float p = wheelie->localEulerAngles().x;
    const float d = Mathf::DeltaAngle(p, target);
    wheelie->setLocalRotation(Quaternion::Euler(p + d * Mathf::Clamp01(fraction), 0, 0));
}

void TorvikBikeControllerPro::tireAnimation() {
    const float t = engine::Time::deltaTime();
    const BikeReferences& r = bikeReferences;
    const BikeGeometry& g = bikeGeometry;
    const float vz = localBikeVelocity().z;

    auto spin = [](engine::Transform* wheel, const engine::Transform* parent, float degrees) {
        if (!wheel || !parent) return;
        wheel->RotateAround(wheel->position(), parent->right(), degrees);
        // Only the turn about the axle stays: whatever else crept in is dropped.
        const Quaternion q = wheel->localRotation();
        wheel->setLocalRotation(Quaternion::Normalize({q.x, 0, 0, q.w}));
    };

    const float front = isApplyingBrake ? 0.0f : bm::SafeRatio(vz, g.FrontWheelRadius) * t * Mathf::Rad2Deg;
    spin(r.FrontWheel.get(), r.FrontWheelParent.get(), front);

    float rear =
        (isApplyingHandBrake || isApplyingBrake) ? 0.0f : bm::SafeRatio(vz, g.RearWheelRadius) * t * Mathf::Rad2Deg;
    // A burnout in place spins the rear wheel as at top speed.
    if (isDoingBurnout() && Mathf::Abs(vz) < 1)
        rear = bm::SafeRatio(bikeSettings.maxSpeed, g.RearWheelRadius) * t * Mathf::Rad2Deg;
    spin(r.RearWheel.get(), r.RearWheelParent.get(), rear);
}

}  // namespace Torvik_Pro
