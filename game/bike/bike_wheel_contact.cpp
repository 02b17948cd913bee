// Wheel probes, the surface frame under the two contacts, take-off and landing, and the
// alignment of the heading frame (the Rotator) to that surface.
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "game/bike/bike_math.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

using engine::Quaternion;
using engine::Vector3;
namespace bm = bikemath;

// Casts a ray down the wheel parent's own axis and returns a local offset for the wheel; contact
// data goes out through hit, isGrounded and normal. With a transform missing it returns zero and
// leaves those three as they were.
Vector3 TorvikBikeControllerPro::PlaceWheelOnGround(engine::Transform* wheelParent, const engine::Transform* wheel,
                                                    float radius, float wheelAngle, float maxRaycastDistance,
                                                    WheelHit& hit, bool& isGrounded, Vector3& normal) {
    if (!wheelParent || !wheel) return Vector3::zero();
    const Vector3 up = wheelParent->up();
    // The ray starts one radius above the parent, so ray.distance includes that extra length.
    const Vector3 origin = wheelParent->position() + up * radius;
    engine::RaycastHit ray;
    if (engine::Physics::Raycast(origin, -up, ray, maxRaycastDistance, bikeSettings.drivableLayerMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        hit.distance = ray.distance;
        hit.point = ray.point;
        hit.normal = ray.normal;
        isGrounded = true;
        normal = ray.normal;
        // Ground nearer than the probe length pushes the wheel up: a probe length of 0.9 and a hit
        // at 0.6 give a local height of 0.3.
        return {0, rakeCosines_.ProbeLength(radius, wheelAngle) - ray.distance, 0};
    }
    hit = WheelHit{};
    // Without a hit the wheel eases back to its parent's origin instead of snapping: a frame of
    // 0.02 s covers 0.4 of the way, and 0.05 s or more covers all of it.
    const float f = engine::Mathf::Clamp01(engine::Time::deltaTime() * 20.0f);
    isGrounded = false;
    normal = Vector3::up();
    return Vector3::LerpUnclamped(wheel->localPosition(), Vector3::zero(), f);
}

// Reads the results of both wheel probes, so it has to run after them. It settles the ground
// normal, then the projected forward and up, and last reports a change of contact.
void TorvikBikeControllerPro::calculateSurfaceParams() {
    if (frontWheelIsGrounded && rearWheelIsGrounded) {
        groundNormal = bm::Normalize(groundNormal_front + groundNormal_rear);
        bikeIsGrounded = true;
    } else if (frontWheelIsGrounded) {
        groundNormal = groundNormal_front;
        bikeIsGrounded = true;
    } else if (rearWheelIsGrounded) {
        groundNormal = groundNormal_rear;
        bikeIsGrounded = true;
    } else {
        groundNormal = Vector3::up();
        bikeIsGrounded = false;
    }

    const engine::Transform* rotator = bikeReferences.Rotator.get();
    if (bikeIsGrounded) {
        const Vector3 right = rotator->right();
        // Forward follows the line from rear to front wheel, so it pitches with the slope;
        // projecting against the Rotator's right removes any sideways part.
        Vector3 f = bm::Normalize(bikeReferences.FrontWheel->position() - bikeReferences.RearWheel->position());
        f = bm::Normalize(bm::ProjectOnPlane(f, right));
        projectedBikeForward = f;
        // Taking the horizontal right out of the normal drops the sideways tilt of the ground, and
        // the second projection makes up perpendicular to forward.
        const Vector3 r = bm::Normalize(bm::ProjectOnPlane(right, Vector3::up()));
        Vector3 u = bm::Normalize(bm::ProjectOnPlane(groundNormal, r));
        u = bm::Normalize(bm::ProjectOnPlane(u, f));
        projectedBikeUp = u;
        // In a wheelie the wheel line points upward, so the flattened heading and world up replace
        // the frame computed above.
        if (rearWheelIsGrounded && isDoingWheelie) {
            projectedBikeForward = bm::Normalize(bm::ProjectOnPlane(rotator->forward(), Vector3::up()));
            projectedBikeUp = Vector3::up();
        }
    } else {
        projectedBikeForward = bm::Normalize(bm::ProjectOnPlane(rotator->forward(), groundNormal));
        projectedBikeUp = groundNormal;
    }

    if (bikeIsGrounded != wasGrounded) {
        if (bikeIsGrounded)
            bikeEvents.OnGrounded.Invoke();
        else
            bikeEvents.OnTakeOff.Invoke();
    }
    // Remembering the state makes each event fire once per change, not on every grounded or
    // airborne frame.
    wasGrounded = bikeIsGrounded;
}

Vector3 TorvikBikeControllerPro::RotateVector(const Vector3& originalVector, const Vector3& axis, float degree) {
    return Quaternion::AngleAxis(degree, axis) * originalVector;
}

void TorvikBikeControllerPro::AlignRotator(engine::Transform* rotator, Vector3 projectedForward, Vector3 projectedUp) {
    if (!rotator) return;
    const Quaternion current = rotator->rotation();
    const Vector3 forward = RotateVector(projectedForward, -rotator->right(), projectedForwardOffsetAngle);
    // A surface frame that collapsed (wheels one above the other, a zero normal) must not snap
    // the heading to the world axes: keep the current rotation, or at least the current up.
    if (projectedUp.sqrMagnitude() < 1e-10f) projectedUp = rotator->up();
    const Quaternion target = Quaternion::LookRotation(forward, projectedUp, current);

    float rate = bikeIsGrounded ? bikeSettings.alignRotatorSpeed_Ground : bikeSettings.alignRotatorSpeed_Air;
    // Compression beyond the limit overrides both the ground and the air rate.
    if (compression_Total > bikeSuspension.MaxCompression) rate = 50;
    rotator->setRotation(Quaternion::Slerp(current, target, bm::Fraction(rate, engine::Time::deltaTime())));
}

}  // namespace Torvik_Pro
