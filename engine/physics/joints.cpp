/*
 * Turns the settings of joints into Bullet constraints. A setter that accepts a value stores it
 * and calls SettingsChanged, which tells the physics system if the joint has one. CreateConstraint
 * in each joint type gets a frame for each body from BuildFrames, fits them to the axis convention
 * of its Bullet constraint and returns a new constraint. The first BuildFrames captures the rest
 * pose, and later builds reuse it until configured_ is cleared.
 */
#include "engine/physics/joints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::ToBt;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Both ends of the range pass; NaN and infinities do not. On false the caller must return before
// storing anything, as the warning says "unchanged".
bool CheckLimit(float degrees, const char* what) {
    if (std::isfinite(degrees) && degrees >= -180.0f && degrees <= 180.0f) return true;
    Log::Warning(Log::Str("Joint ", what, " must be within -180..180 degrees (got ", degrees, "); unchanged"));
    return false;
}

// Orthonormal joint axes in the body's local space: x along `primary`, z along `secondary`
// made perpendicular to it, y completing a right-handed frame.
btMatrix3x3 JointBasis(const Vector3& primary, const Vector3& secondary) {
    Vector3 x = primary.normalized();
    if (x.sqrMagnitude() == 0) x = Vector3::right();
    // Takes out the part of `secondary` that runs along x: with x = (1,0,0), a secondary of
    // (1,1,0) leaves (0,1,0).
    Vector3 z = (secondary - x * Vector3::Dot(secondary, x)).normalized();
    // Nothing is left when `secondary` is zero or parallel to x. Any perpendicular will do then,
    // but the helper must not be near x itself or the cross product would shrink toward zero.
    if (z.sqrMagnitude() == 0) {
        const Vector3 helper = std::abs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
        z = Vector3::Cross(x, helper).normalized();
    }
    const Vector3 y = Vector3::Cross(z, x);
    // btMatrix3x3 takes its values row by row, so this order puts the axes in the columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// The result is not unit length; JointBasis normalizes it. `v` must not be zero, which setAxis
// ensures for a joint axis.
Vector3 AnyPerpendicular(const Vector3& v) {
    const Vector3 helper = std::abs(v.normalized().y) < 0.9f ? Vector3::up() : Vector3::forward();
    return Vector3::Cross(helper, v);
}
}  // namespace

// ---- Joint -----------------------------------------------------------------------------------

Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigureConnectedAnchor_(other.autoConfigureConnectedAnchor_),
      enableCollision_(other.enableCollision_),
      breakForce_(other.breakForce_) {}

// A joint destroyed while still registered must be taken out of the system first. The constraint
// is not deleted here because the physics world owns it.
Joint::~Joint() {
    if (system_) system_->Unregister(this);
}

void Joint::OnEnable() { world().GetSystem<PhysicsWorld>().Register(this); }

void Joint::OnDisable() {
    if (system_) system_->Unregister(this);
}

void Joint::SettingsChanged() {
    if (system_) system_->JointChanged(this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // The captured rest pose is relative to the old body, so the next build must take it again for
    // the new one.
    configured_ = false;
    SettingsChanged();
}

void Joint::setAnchor(const Vector3& local) {
    if (!detail::Finite(local)) return;
    anchor_ = local;
    SettingsChanged();
}

void Joint::setAxis(const Vector3& local) {
    // The bound is on the squared length, so vectors shorter than about 0.00001 are refused.
    // Longer ones are stored as given, since JointBasis normalizes them.
    if (!detail::Finite(local) || local.sqrMagnitude() < 1e-10f) {
        Log::Warning("Joint axis must be a finite, non-zero vector; unchanged");
        return;
    }
    axis_ = local;
    SettingsChanged();
}

void Joint::setConnectedAnchor(const Vector3& local) {
    if (!detail::Finite(local)) return;
    // With auto-configure on, this value is overwritten if the next build still has to capture the
    // rest pose.
    connectedAnchor_ = local;
    SettingsChanged();
}

void Joint::setAutoConfigureConnectedAnchor(bool value) {
    autoConfigureConnectedAnchor_ = value;
    // Makes the next build retake the rest rotation too, not just the connected anchor.
    configured_ = false;
    SettingsChanged();
}

void Joint::setBreakForce(float newtons) {
    // NaN needs its own test because `newtons <= 0` is false for it. Infinity passes and means
    // unbreakable.
    if (std::isnan(newtons) || newtons <= 0) {
        Log::Warning(Log::Str("Joint breakForce must be > 0 (got ", newtons, "); unchanged"));
        return;
    }
    breakForce_ = newtons;
    SettingsChanged();
}

void Joint::setEnableCollision(bool value) {
    enableCollision_ = value;
    SettingsChanged();
}

// Both bodies must already have their Bullet body. The two frames coincide in the rest pose: B's
// rotation times connectedRest_ gives A's rotation at capture, and both then apply the same basis.
void Joint::BuildFrames(Rigidbody& self, Rigidbody* other, const Vector3& primary, const Vector3& secondary,
                        btTransform& frameA, btTransform& frameB) {
    const Transform* ts = self.transform();
    const Vector3 anchorWorld = ts->TransformPoint(anchor_);
    const Quaternion rotA = ts->rotation();
    if (!configured_) {
        if (autoConfigureConnectedAnchor_)
            connectedAnchor_ = other ? other->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
        // The rest pose: A's rotation seen from B (from the world without a connected body).
        connectedRest_ = other ? Quaternion::Inverse(other->transform()->rotation()) * rotA : rotA;
        configured_ = true;
    }
    const btMatrix3x3 basis = JointBasis(primary, secondary);
    const btTransform& comA = self.bulletBody()->getCenterOfMassTransform();
    frameA.setBasis(basis);
    // Bullet measures pivots from the centre of mass, not from the object's origin. With an
    // unrotated centre of mass at (0,1,0) and the anchor at (0,3,0) in the world, the origin is
    // (0,2,0).
    frameA.setOrigin(comA.invXform(ToBt(anchorWorld)));
    frameB.setBasis(btMatrix3x3(ToBt(connectedRest_)) * basis);
    if (other) {
        const Vector3 connectedWorld = other->transform()->TransformPoint(connectedAnchor_);
        frameB.setOrigin(other->bulletBody()->getCenterOfMassTransform().invXform(ToBt(connectedWorld)));
    } else {
        frameB.setOrigin(ToBt(connectedAnchor_));  // the world's fixed body sits at the origin
    }
}

// ---- CharacterJoint --------------------------------------------------------------------------

void CharacterJoint::setSwingAxis(const Vector3& local) {
    if (!detail::Finite(local) || local.sqrMagnitude() < 1e-10f) return;
    swingAxis_ = local;
    SettingsChanged();
}
void CharacterJoint::SetLimit(SoftJointLimit& field, const SoftJointLimit& value, const char* what) {
    if (!CheckLimit(value.limit, what)) return;
    field = value;
    SettingsChanged();
}
void CharacterJoint::setLowTwistLimit(const SoftJointLimit& l) { SetLimit(lowTwistLimit_, l, "lowTwistLimit"); }
void CharacterJoint::setHighTwistLimit(const SoftJointLimit& l) { SetLimit(highTwistLimit_, l, "highTwistLimit"); }
void CharacterJoint::setSwing1Limit(const SoftJointLimit& l) { SetLimit(swing1Limit_, l, "swing1Limit"); }
void CharacterJoint::setSwing2Limit(const SoftJointLimit& l) { SetLimit(swing2Limit_, l, "swing2Limit"); }

btTypedConstraint* CharacterJoint::CreateConstraint(Rigidbody& self, Rigidbody* other) {
    btTransform fa, fb;
    // Bullet twists about the frame's x and swings about its z (swing 1) and y (swing 2).
    BuildFrames(self, other, axis(), swingAxis_, fa, fb);
    // The two limits are set separately and may arrive in either order, so they are sorted here.
    const float low = std::min(lowTwistLimit_.limit, highTwistLimit_.limit);
    const float high = std::max(lowTwistLimit_.limit, highTwistLimit_.limit);
    // Bullet's twist range is symmetric: turn the A frame to the middle of ours.
    const float middle = (low + high) * 0.5f;
    // Multiplying on the right turns the frame about its own x. The default limits -20 and 70 have
    // their middle at 25, so A turns by -25 degrees and the twist span below is 45 to each side.
    fa.setBasis(fa.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -middle * kDegToRad)));
    btRigidBody& rbB = other ? *other->bulletBody() : btTypedConstraint::getFixedBody();
    auto* c = new btConeTwistConstraint(*self.bulletBody(), rbB, fa, fb);
    // Swing spans are half angles around the rest pose, so only the size counts: -40 acts as 40.
    c->setLimit(std::abs(swing1Limit_.limit) * kDegToRad, std::abs(swing2Limit_.limit) * kDegToRad,
                (high - low) * 0.5f * kDegToRad, 1.0f, 0.3f, 1.0f);
    return c;
}

void CharacterJoint::Inspect(Inspector& in) {
    in.Field("connectedBody", connectedBody());
    in.Field("axis", axis());
    in.Field("swingAxis", swingAxis_);
    in.Field("lowTwistLimit", lowTwistLimit_.limit);
    in.Field("highTwistLimit", highTwistLimit_.limit);
    in.Field("swing1Limit", swing1Limit_.limit);
    in.Field("swing2Limit", swing2Limit_.limit);
}

// ---- HingeJoint ------------------------------------------------------------------------------

void HingeJoint::setUseLimits(bool value) {
    useLimits_ = value;
    SettingsChanged();
}

void HingeJoint::setLimits(const JointLimits& l) {
    // All checks come before the assignment, so limits_ changes as a whole or not at all. Equal
    // min and max are accepted.
    if (!CheckLimit(l.min, "limits.min") || !CheckLimit(l.max, "limits.max")) return;
    if (l.min > l.max) {
        Log::Warning("HingeJoint limits need min <= max; unchanged");
        return;
    }
    limits_ = l;
    SettingsChanged();
}

float HingeJoint::angle() const {
    // The cast holds because this class's CreateConstraint builds nothing but btHingeConstraint.
    // Before a build the pointer is null and the angle reads 0.
    const auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? const_cast<btHingeConstraint*>(hinge)->getHingeAngle() / kDegToRad : 0.0f;
}

btTypedConstraint* HingeJoint::CreateConstraint(Rigidbody& self, Rigidbody* other) {
    btTransform fa, fb;
    // A hinge has no second axis of its own. Any perpendicular serves, because both frames get the
    // same one and the angle is measured between them.
    BuildFrames(self, other, axis(), AnyPerpendicular(axis()), fa, fb);
    // Bullet hinges about the frame's z: turn the columns so z is our axis.
    const btMatrix3x3 xToZ(0, 0, 1, 1, 0, 0, 0, 1, 0);
    // The new columns are the old y, z and x, a cyclic shift that keeps the frame right-handed.
    // Both frames need the same turn, or the rest pose would no longer read as zero.
    fa.setBasis(fa.getBasis() * xToZ);
    fb.setBasis(fb.getBasis() * xToZ);
    btRigidBody& rbB = other ? *other->bulletBody() : btTypedConstraint::getFixedBody();
    auto* h = new btHingeConstraint(*self.bulletBody(), rbB, fa, fb, false);
    // A new Bullet hinge has no limit, so skipping this call leaves it free to turn all the way
    // round.
    if (useLimits_) h->setLimit(limits_.min * kDegToRad, limits_.max * kDegToRad, 0.9f, 0.3f, 1.0f);
    return h;
}

void HingeJoint::Inspect(Inspector& in) {
    in.Field("connectedBody", connectedBody());
    in.Field("axis", axis());
    in.Field("useLimits", useLimits_);
    in.Field("min", limits_.min);
    in.Field("max", limits_.max);
}

// ---- FixedJoint ------------------------------------------------------------------------------

btTypedConstraint* FixedJoint::CreateConstraint(Rigidbody& self, Rigidbody* other) {
    btTransform fa, fb;
    // The choice of axes does not matter here, since both frames share it. The relative rotation
    // to hold comes from connectedRest_ in frame B.
    BuildFrames(self, other, Vector3::right(), Vector3::forward(), fa, fb);
    btRigidBody& rbB = other ? *other->bulletBody() : btTypedConstraint::getFixedBody();
    return new btFixedConstraint(*self.bulletBody(), rbB, fa, fb);
}

}  // namespace engine
