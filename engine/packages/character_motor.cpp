/*
 * Moves an upright capsule through the Bullet world by sweeping it, not by forces. Move first
 * slides the horizontal part along obstacles, then resolves the vertical part from the place
 * reached, and finally writes the transform and records velocity, ground state and collision
 * flags. The recorded ground state feeds the next Move, where it decides whether the character is
 * pulled down to follow the ground. EnsureParts keeps the kinematic Rigidbody and the
 * CapsuleCollider in line with the authored size before each sweep.
 */
#include "engine/packages/character_motor.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Closest solid hit of the swept capsule, skipping the character's own body, triggers and
// surfaces the capsule is moving away from (it may graze them at the start of a sweep).
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, const btVector3& dir)
        : ClosestConvexResultCallback(from, to), self_(self), dir_(dir) {}

    // Filters whole objects before any shape test; objects without contact response, such as
    // triggers, do not block.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self_ || !object->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A blocking surface's normal points against dir, so a positive dot means the capsule is
        // leaving it: rising off a floor gives +1. Returning without the base call leaves the
        // closest hit unchanged, and another surface can still be found.
        if (normal.dot(dir_) > 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const btCollisionObject* self_;
    btVector3 dir_;
};

struct SweepHit {
    float distance = 0;  // how far the capsule's centre travels before touching
    Vector3 normal;
};

// Borrows its three pointers, so world, shape and body must outlive it; Move keeps it on the stack
// for one call.
class Sweeper {
public:
    Sweeper(btCollisionWorld* world, const btConvexShape* shape, const btCollisionObject* self)
        : world_(world), shape_(shape), self_(self) {}

    // dir must be unit length for hit.distance to be a true distance. hit is written only when the
    // result is true. The negated comparison also rejects a NaN distance.
    bool Cast(const Vector3& centre, const Vector3& dir, float distance, SweepHit& hit) const {
        if (!world_ || !(distance > 0)) return false;
        // Both transforms keep identity rotation, so the swept capsule stays upright however the
        // object is turned.
        btTransform from, to;
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(ToBt(centre));
        to.setOrigin(ToBt(centre + dir * distance));
        SweepCallback callback(from.getOrigin(), to.getOrigin(), self_, ToBt(dir));
        world_->convexSweepTest(shape_, from, to, callback);
        if (!callback.hasHit()) return false;
        // The fraction is relative to the sweep length: 0.25 of a 2 m sweep is 0.5 m.
        hit.distance = callback.m_closestHitFraction * distance;
        hit.normal = FromBt(callback.m_hitNormalWorld).normalized();
        return true;
    }

private:
    btCollisionWorld* world_;
    const btConvexShape* shape_;
    const btCollisionObject* self_;
};

// Each pass deals with one surface, so a few passes cover corners; motion still left after the
// last is dropped.
constexpr int kSlideIterations = 4;

}  // namespace

// Copies settings only. body_ and capsule_ stay unset so that EnsureParts binds the copy to its
// own object's parts.
CharacterMotor::CharacterMotor(const CharacterMotor& other)
    : Component(other),
      radius(other.radius),
      height(other.height),
      slopeLimit(other.slopeLimit),
      skinWidth(other.skinWidth),
      snapDistance(other.snapDistance) {}

// Can be called repeatedly: parts are looked up or added only while unbound, and the collider
// setters run only when a value differs. Size changes made during play therefore take effect at
// the next Move.
void CharacterMotor::EnsureParts() {
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Warning(Log::Str("CharacterMotor radius must be > 0 (got ", radius, "); using 0.3"));
        radius = 0.3f;
    }
    // A capsule cannot be shorter than its two end caps: radius 0.3 with height 0.5 becomes height
    // 0.6.
    if (!std::isfinite(height) || height < 2 * radius) height = 2 * radius;
    if (!body_) {
        Rigidbody* rb = GetComponent<Rigidbody>();
        if (!rb) rb = gameObject()->AddComponent<Rigidbody>();
        // Kinematic and without gravity, so the simulation does not move the body in competition
        // with Move.
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        body_ = rb;
    }
    if (!capsule_) {
        CapsuleCollider* c = GetComponent<CapsuleCollider>();
        if (!c) c = gameObject()->AddComponent<CapsuleCollider>();
        capsule_ = c;
    }
    CapsuleCollider* c = capsule_.get();
    if (c->direction() != 1) c->setDirection(1);
    if (c->radius() != radius) c->setRadius(radius);
    if (c->height() != height) c->setHeight(height);
    // Half the height up puts the object's origin at the feet, matching the lift used in Move.
    const Vector3 centre(0, height * 0.5f, 0);
    if (c->center() != centre) c->setCenter(centre);
}

void CharacterMotor::Awake() { EnsureParts(); }

void CharacterMotor::OnEnable() {
    EnsureParts();
    // Starting ungrounded keeps the first Move from snapping down to a floor near the new
    // position.
    grounded_ = false;
    velocity_ = Vector3::zero();
}

unsigned CharacterMotor::Move(const Vector3& displacement) {
    if (!isActiveAndEnabled()) return flags_;
    if (!Finite(displacement)) {
        Log::Warning("CharacterMotor::Move needs a finite displacement; not moved");
        return flags_;
    }
    EnsureParts();
    PhysicsWorld& physics = world().GetSystem<PhysicsWorld>();
    // Pending transform changes must reach Bullet before the sweeps, or they would test old
    // collider positions.
    if (physics.autoSyncTransforms()) physics.SyncTransforms();
    const Rigidbody* rb = body_.get();
    const btCollisionObject* self = rb ? rb->bulletBody() : nullptr;

    const float r = radius;
    const float h = std::max(height, 2 * r);
    // The gap kept to surfaces. The lower bound keeps it above zero, the upper one at half the
    // radius, so 0.15 for a radius of 0.3.
    const float skin = Mathf::Clamp(std::isfinite(skinWidth) ? skinWidth : 0.02f, 0.001f, r * 0.5f);
    // A surface tilted by an angle has a normal whose y is the cosine of that angle, so a limit of
    // 45 degrees accepts y from about 0.707 up.
    const float minGroundY = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 89.0f) * Mathf::Deg2Rad);
    // The sweep shape sits on the stack: a move allocates nothing.
    btCapsuleShape shape(r, h - 2 * r);
    const Sweeper sweep(physics.dynamicsWorld(), &shape, self);

    const Vector3 start = transform()->position();
    const Vector3 lift(0, h * 0.5f, 0);
    Vector3 c = start + lift;
    const bool wasGrounded = grounded_;
    unsigned flags = kCollidedNone;
    SweepHit hit;

    // ---- horizontal: slide along what stops us ----
    Vector3 rest(displacement.x, 0, displacement.z);
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = rest.magnitude();
        if (len < 1e-5f) break;
        const Vector3 dir = rest / len;
        // Looks one skin width further than the move, so an obstacle just beyond its end still
        // keeps its gap.
        if (!sweep.Cast(c, dir, len + skin, hit)) {
            c += rest;
            break;
        }
        // A hit at 0.5 with a skin of 0.02 allows 0.48. A hit closer than the skin allows 0, not a
        // step backwards.
        const float travel = std::clamp(hit.distance - skin, 0.0f, len);
        c += dir * travel;
        rest = dir * (len - travel);
        Vector3 n = hit.normal;
        if (n.y < minGroundY) {
            // A wall or a slope too steep to walk: slide sideways only, never up it.
            n.y = 0;
            n = n.normalized();
            flags |= kCollidedSides;
            // A normal with no horizontal part, such as a flat overhang's, normalizes to zero and
            // offers no direction to slide in.
            if (n.sqrMagnitude() < 0.5f) break;
        }
        // Removes the part heading into the surface. On a walkable slope this turns motion uphill:
        // (1, 0, 0) against normal (-0.6, 0.8, 0) becomes (0.64, 0.48, 0).
        rest -= n * Vector3::Dot(rest, n);
    }

    // ---- vertical: rise into ceilings, fall and land, or follow the ground down ----
    bool grounded = false;
    Vector3 groundNormal = Vector3::up();
    const float dy = displacement.y;
    // Rising leaves grounded false and skips the snap, so a jump is not pulled back to the floor.
    if (dy > 0) {
        if (sweep.Cast(c, Vector3::up(), dy + skin, hit)) {
            c.y += std::clamp(hit.distance - skin, 0.0f, dy);
            flags |= kCollidedAbove;
        } else {
            c.y += dy;
        }
    } else {
        // Snapping applies only if the last Move ended on the ground: a fall of 0.05 with a
        // snapDistance of 0.3 looks 0.35 down, which holds the character to steps and downhill
        // slopes.
        const float reach = -dy + std::max(wasGrounded ? snapDistance : 0.0f, skin);
        if (sweep.Cast(c, Vector3::down(), reach + skin, hit)) {
            const float travel = std::clamp(hit.distance - skin, 0.0f, reach);
            if (hit.normal.y >= minGroundY) {
                // travel may exceed the requested fall; that surplus is the snap.
                c.y -= travel;
                grounded = true;
                groundNormal = hit.normal;
                flags |= kCollidedBelow;
            } else {
                // Too steep to stand on: sinks no further than asked and stays ungrounded.
                c.y -= std::min(travel, -dy);
            }
        } else {
            c.y += dy;
        }
    }

    const Vector3 end = c - lift;
    transform()->setPosition(end);
    const float dt = Time::deltaTime();
    // Taken from the distance really covered, so blocked motion, slides and snaps all show in it;
    // a zero time step gives zero instead of a division by zero.
    velocity_ = dt > 0 ? (end - start) / dt : Vector3::zero();
    grounded_ = grounded;
    groundNormal_ = groundNormal;
    flags_ = flags;
    return flags;
}

void CharacterMotor::Inspect(Inspector& in) {
    in.Field("radius", radius);
    in.Field("height", height);
    in.Field("slopeLimit", slopeLimit);
    in.Field("skinWidth", skinWidth);
    in.Field("snapDistance", snapDistance);
    in.Field("isGrounded", grounded_);
    in.Field("velocity", velocity_);
}

}  // namespace engine
