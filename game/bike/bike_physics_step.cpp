// The physics step: gravity, suspension with its ground snap, sideways friction, drive, brakes
// and rolling resistance, burnouts and the gear. Every force is an acceleration, so the tuning
// does not depend on the body's mass. dt is the step being run (stepDt_, never 0 here).
#include <algorithm>
#include <cmath>

#include "game/bike/bike_math.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

using engine::ForceMode;
using engine::Vector3;
namespace Mathf = engine::Mathf;
namespace bm = bikemath;

// Applied without a ground check; on the ground it is the suspension push that works against it.
void TorvikBikeControllerPro::AddGravity() {
    bikeReferences.BikeRb->AddForce(Vector3::down() * bikeSettings.gravity, ForceMode::Acceleration);
}

// Turns each probe's hit distance into a compression from 0 (probe fully extended, or wheel in the
// air) to 1. With a probe of 0.8 and a hit at 0.6 it is 0.2 / 0.8 = 0.25. AddSuspension uses these
// results, so this has to run before it in a step.
void TorvikBikeControllerPro::calculateSuspensionParams() {
    compression_f =
        frontWheelIsGrounded
            ? Mathf::Clamp01(bm::SafeRatio(maxFrontRaycastDistance - frontWheelHit.distance, maxFrontRaycastDistance))
            : 0.0f;
    compression_r =
        rearWheelIsGrounded
            ? Mathf::Clamp01(bm::SafeRatio(maxRearRaycastDistance - rearWheelHit.distance, maxRearRaycastDistance))
            : 0.0f;
    compression_Total = Mathf::Clamp01((compression_f + compression_r) * 0.5f);

    // The cosines turn lengths along the raked probes into vertical ones. Without rake, with both
    // probes 0.8, a compression of 0.7 and a MaxCompression of 0.5, snapDistance is 0.8 * 0.2 =
    // 0.16. Below the maximum it is negative, and AddSuspension then does not use it.
    const float cf = rakeCosines_(bikeGeometry.FrontWheelAngle);
    const float cr = rakeCosines_(bikeGeometry.RearWheelAngle);
    compressionForSnap = (compression_f * cf + compression_r * cr) * 0.5f;
    // The vertical reach of the two probes times the excess compression.
    snapDistance = (cf * maxFrontRaycastDistance + cr * maxRearRaycastDistance) * 0.5f *
                   (compressionForSnap - bikeSuspension.MaxCompression);
}

void TorvikBikeControllerPro::AddSuspension() {
    const float dt = stepDt_;
    const BikeReferences& r = bikeReferences;
    const BikeSuspension& s = bikeSuspension;
    engine::Rigidbody* rb = r.BikeRb.get();

    Vector3 axis = rearWheelIsGrounded ? groundNormal : Vector3::up();
    const Vector3 w = bm::Normalize(r.FrontWheelParent->position() - r.RearWheelParent->position());
    // If the wheel mounts coincide, or their line is vertical, `side` becomes zero and
    // ProjectOnPlane hands the axis back unchanged.
    const float upright = Vector3::Dot(r.Rotator->up(), transform()->up());
    const Vector3 u = bm::Normalize(Vector3::up() * upright);
    // The normal loses its sideways tilt and stays in the bike's upright plane.
    const Vector3 side = bm::Normalize(Vector3::Cross(w, u));
    axis = bm::Normalize(bm::ProjectOnPlane(axis, side));

    const Vector3 velocity = rb->velocity();
    const float vn = Vector3::Dot(axis, velocity);
    // Equals SpringForce * compression * (1 - groundStickFactor), so a larger stick factor softens
    // the push that lifts the bike.
    const float spring = s.SpringForce * (compression_Total - compression_Total * s.groundStickFactor);
    float damping = 0;
    if (compression_Total >= 0.05f) {
        // The cap lets the damper stop the motion along the axis within a step but not reverse it.
        // With vn = -2 and dt = 0.02 the limit is 100, so a damping of -120 becomes -100, which
        // adds back just 2.
        const float limit = Mathf::Abs(vn) / dt;
        damping = Mathf::Clamp(vn * s.DamperForce, -limit, limit);
    }
    Vector3 acceleration = axis * (spring - damping);
    if (!bikeIsGrounded) return;

    if (compressionForSnap > s.MaxCompression) {
        // The flag allows one snap per over-compression; it is armed again once compression is
        // back at or below the maximum while grounded. Without it the body would be shifted in
        // every such step.
        if (!bikeSnappedToGround) {
            rb->MovePosition(rb->position() + projectedBikeUp * snapDistance);
            reduceSurfaceNormalDownVelocity(0.8f);
            bikeSnappedToGround = true;
        }
    } else {
        bikeSnappedToGround = false;
    }

    // The cosine of the lean roll (0..360 degrees as the engine reports it; the cosine is even,
    // so its sign and range do not matter), straight from the rotation.
    acceleration *= bm::CosRoll(r.LeanTransform->localRotation());
    rb->AddForce(acceleration, ForceMode::Acceleration);
}

// Removes the share `factor` of the velocity along projectedBikeUp, whether that part points up or
// down: with 0.8, -5 becomes -1. Dividing by the squared length keeps this right for a vector that
// is not of unit length.
void TorvikBikeControllerPro::reduceSurfaceNormalDownVelocity(float factor) {
    const float nn = projectedBikeUp.sqrMagnitude();
    if (!(nn > 0)) return;
    engine::Rigidbody* rb = bikeReferences.BikeRb.get();
    const Vector3 v = rb->velocity();
    const Vector3 along = projectedBikeUp * (Vector3::Dot(v, projectedBikeUp) / nn);
    rb->setVelocity(v - along * factor);
}

void TorvikBikeControllerPro::AddFriction() {
    // During a burnout turn HandleBurnoutAndRotation sets a sideways velocity on purpose, which
    // friction would cancel.
    if (!bikeIsGrounded || isBournoutRotating) return;
    const float dt = stepDt_;
    const BikeSettings& s = bikeSettings;
    const float k = bikeInput.HandBrake > 0 ? s.driftFrictionFactor : 1.0f;
    const float vx = localBikeVelocity().x;
    // Dividing by dt makes the coefficient a share of sideways speed removed per step: vx = 2,
    // coefficient 0.5 and a curve value of 1 take away 1 in one step, whatever dt is.
    const float a = -(vx * s.frictionCoefficient) / dt *
                    bikeCurves.FrictionCurve.Evaluate(Mathf::Abs(bm::SafeRatio(vx, s.maxSpeed)));
    bikeReferences.BikeRb->AddForceAtPosition(bikeReferences.Rotator->right() * (k * a), transform()->position(),
                                              ForceMode::Acceleration);
}

void TorvikBikeControllerPro::HandleAccelerationAndReverse() {
    if (!bikeIsGrounded || !canAccelerate || isDoingBurnout()) return;
    const float dt = stepDt_;
    const BikeSettings& s = bikeSettings;
    const BikeInput& in = bikeInput;
    const float vz = localBikeVelocity().z;
    const float speed = localBikeVelocity().magnitude();

    float a = 0;
    const bool handBrake = in.HandBrake > 0;
    // The hand brake outranks the throttle, and the throttle outranks reverse.
    if (handBrake) {
        a = vz >= 0 ? -s.handBrakeDeceleration : s.handBrakeDeceleration;
        isApplyingHandBrake = true;
    } else {
        isApplyingHandBrake = false;
        if (in.Accelerate > 0) {
            if (vz >= 0) {
                const float drive = in.Accelerate * s.acceleration *
                                    bikeCurves.AccelerationCurve.Evaluate(bm::SafeRatio(speed, s.maxSpeed));
                // At 29.9 of a top speed of 30 with dt = 0.02 the cap is 5. Above top speed it
                // turns negative and slows the bike.
                a = std::min(drive, (s.maxSpeed - vz) / dt);  // never past top speed
            } else {
                a = s.deceleration;
            }
            isApplyingBrake = vz < 0;
        } else if (in.Reverse > 0) {
            if (vz >= 0) {
                a = -s.deceleration;
            } else {
                const float drive =
                    -(s.reverseAcceleration * in.Reverse) *
                    bikeCurves.ReverseAccelerationCurve.Evaluate(bm::SafeRatio(speed, s.reverseMaxSpeed));
                a = std::max(drive, -(vz + s.reverseMaxSpeed) / dt);  // never past the reverse top speed
            }
            isApplyingBrake = vz >= 0;
        } else {
            // This applies its own force, so `a` stays 0 to avoid braking twice.
            AddRollingResistance();
            a = 0;
            isApplyingBrake = false;
        }
    }
    // The hand brake never reverses the motion within one step.
    if (handBrake) {
        // At standstill the limit is 0, so a held hand brake does not push a resting bike
        // backward.
        const float limit = Mathf::Abs(vz / dt);
        a = Mathf::Clamp(a, -limit, limit);
    }
    const Vector3 along = bm::ProjectOnPlane(projectedBikeForward, groundNormal);
    bikeReferences.BikeRb->AddForce(along * a, ForceMode::Acceleration);
}

void TorvikBikeControllerPro::BrakeAlongSurface(float c) {
    const float vz = localBikeVelocity().z;
    const Vector3 d = bm::ProjectOnPlane(projectedBikeForward, groundNormal);
    Vector3 f = d * (vz < 0 ? c : -c);
    // Below a speed of 1 the brake fades with the speed, reaching zero at rest: c = 8 at vz = 0.25
    // allows at most 2.
    const float limit = c * Mathf::Abs(vz);
    if (f.magnitude() > limit) f = Vector3::ClampMagnitude(f, limit);
    bikeReferences.BikeRb->AddForce(f, ForceMode::Acceleration);
}

void TorvikBikeControllerPro::AddRollingResistance() { BrakeAlongSurface(bikeSettings.rollingResistance); }

void TorvikBikeControllerPro::ApplyBrake() { BrakeAlongSurface(bikeSettings.deceleration); }

void TorvikBikeControllerPro::HandleBurnoutAndRotation() {
    const BikeInput& in = bikeInput;
    const BikeSettings& s = bikeSettings;
    const float dt = stepDt_;
    const bool pedals = in.Accelerate > 0 && in.Reverse > 0;
    // AddFriction and HandleAccelerationAndReverse test these two states, so they see this step's
    // values only when they run after this method.
    isDoingBurnout = pedals && frontWheelIsGrounded && rearWheelIsGrounded;
    isBournoutRotating =
        pedals && std::max(in.SteeringLeft, in.SteeringRight) > 0 && localBikeVelocity().magnitude() < 1;
    if (!isDoingBurnout()) return;

    ApplyBrake();
    isApplyingBrake = true;
    if (isBournoutRotating) {
        // Left wins when both directions are held.
        rotationDirection = in.SteeringLeft > 0 ? -1.0f : 1.0f;
        burnoutLerp = bm::MoveTowards(burnoutLerp, 1, dt * s.burnoutSmoothness);
        rotationAmount = s.burnoutRotationSpeed * dt;
        // The rear swings sideways around the front wheel while the frame turns the heading.
        const engine::Transform* rotator = bikeReferences.Rotator.get();
        const float arm = Vector3::Distance(bikeReferences.FrontWheel->position(), rotator->position());
        bikeReferences.BikeRb->setVelocity(rotator->right() *
                                           (-rotationDirection * arm * rotationAmount * burnoutLerp));
    } else {
        // Clearing the ramp makes the next turn build up from zero again.
        burnoutLerp = 0;
        rotationAmount = 0;
    }
}

void TorvikBikeControllerPro::UpdateGearShift() {
    const float speed = localBikeVelocity().magnitude();
    // The gear is the number of thresholds exceeded; at or below the first the gear stays.
    for (size_t i = 0; i < gearSpeeds.size(); ++i) {
        // Stopping at the first threshold not exceeded requires gearSpeeds in ascending order.
        // With 5, 10 and 20, a speed of 12 gives gear 2.
        if (!(speed > static_cast<float>(gearSpeeds[i]))) break;
        currentGear = static_cast<int>(i) + 1;
    }
    if (currentGearTemp != currentGear) setCurrntGearProperty(currentGear);
}

}  // namespace Torvik_Pro
