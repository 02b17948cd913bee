#include "engine/physics/fall_recovery.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Transform* FallRecovery::Tracked() const {
    Transform* t = tracked.get();
    return t ? t : transform();
}

void FallRecovery::Start() {
    safePlace = Tracked()->position();
    foundGround = false;
    SampleGround();
}

bool FallRecovery::SampleGround() {
    const Transform* point = Tracked();
    const Vector3 origin = point->position() + Vector3::up() * probeLift;
    // Several hits, so the object's own colliders (a bike's body, a ragdoll's limbs) can be
    // passed over on the way to the ground; nearest first.
    std::array<RaycastHit, 8> hits;
    const int n = Physics::RaycastNonAlloc(Ray(origin, Vector3::down()), hits, probeLift + groundDistance,
                                           groundLayers, QueryTriggerInteraction::Ignore);
    const float minUp = std::cos(maxSlope * Mathf::Deg2Rad);
    for (int i = 0; i < n; ++i) {
        const RaycastHit& hit = hits[static_cast<size_t>(i)];
        const Transform* t = hit.transform();
        if (t && t->IsChildOf(transform())) continue;
        if (!(hit.normal.y >= minUp)) return false;  // the nearest ground is too steep (or a wall)
        safePlace = point->position();  // standing here, at its own height above the ground
        foundGround = true;
        return true;
    }
    return false;
}

void FallRecovery::FixedUpdate() {
    const Vector3 at = Tracked()->position();
    if (at.y < fallLimit || !std::isfinite(at.y)) {
        Recover();
        return;
    }
    sinceSample_ += Time::fixedDeltaTime();
    if (sinceSample_ < sampleInterval) return;
    sinceSample_ = 0;
    SampleGround();
}

void FallRecovery::Recover() {
    const Vector3 target = safePlace + Vector3::up() * putBackLift;
    const Vector3 offset = target - Tracked()->position();
    // A point gone to infinity (or not a number) has no offset to keep: everything lands on
    // the safe place itself.
    const bool keepShape = std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z);
    std::vector<Rigidbody*> bodies;  // only on a recovery, which is rare
    gameObject()->GetComponentsInChildren(bodies, true);
    if (bodies.empty()) transform()->setPosition(keepShape ? transform()->position() + offset : target);
    for (Rigidbody* rb : bodies) {
        rb->setPosition(keepShape ? rb->position() + offset : target);
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
    }
    ++recoveries;
    sinceSample_ = 0;
    Log::Info(Log::Str("FallRecovery: '", gameObject()->name(), "' fell below ", fallLimit,
                       " m and was put back at (", safePlace.x, ", ", safePlace.y, ", ", safePlace.z, ")"));
    onRecovered.Invoke();
}

void FallRecovery::Inspect(Inspector& in) {
    in.Field("tracked", tracked);
    in.Field("fallLimit", fallLimit);
    in.Field("groundLayers", groundLayers);
    in.Field("groundDistance", groundDistance);
    in.Field("probeLift", probeLift);
    in.Field("maxSlope", maxSlope);
    in.Field("sampleInterval", sampleInterval);
    in.Field("putBackLift", putBackLift);
    in.Field("safePlace", safePlace);
    in.Field("foundGround", foundGround);
    in.Field("recoveries", recoveries);
}

}  // namespace engine
