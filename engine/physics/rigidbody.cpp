/*
 * Holds the authored settings of a rigid body and passes reads and writes on to its Bullet body
 * when there is one. Until the body first enters the world, velocities live in pending fields and
 * poses come from the transform. Forces and torques are summed per mode for the next fixed step,
 * while velocity writes reach Bullet at once. Setters that affect mass or shape mark the body for
 * a later sync; gravity use and constraints are applied immediately. Runtime state is owned by the
 * component but also used by the physics world, so unregistering must come before deletion.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
// A component without a game object has no path to report, hence the placeholder.
std::string Where(const Rigidbody& rb) { return rb.gameObject() ? rb.transform()->path() : std::string("?"); }

// The Bullet body that holds this component's velocities (also while it is briefly out of the
// world for a rebuild), or null before it first enters.
btRigidBody* LiveBody(const detail::BodyState* s) {
    return s && s->registered && !s->fresh ? s->body : nullptr;
}

bool CheckVector(const Vector3& v, const char* what, const Rigidbody& rb) {
    if (detail::Finite(v)) return true;
    Log::Warning(std::string("Rigidbody ") + what + " must be finite; ignored on " + Where(rb));
    return false;
}
}  // namespace

// The state, system, pending velocities and force sums keep their default initialisers. Copying
// the state pointer would make two destructors delete the same object. A new authored field has to
// be added to this list or copies lose it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      detectCollisions_(other.detectCollisions_),
      comAuthored_(other.comAuthored_),
      inertiaAuthored_(other.inertiaAuthored_),
      constraints_(other.constraints_),
      interpolation_(other.interpolation_),
      authoredCom_(other.authoredCom_),
      authoredInertia_(other.authoredInertia_) {}

Rigidbody::~Rigidbody() {
    // The world must let go of the body before its state is deleted. If the world died first, it
    // has already cleared system_.
    if (system_) system_->Unregister(this);
    delete state_;
}

void Rigidbody::OnEnable() { world().GetSystem<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
    if (system_) system_->Unregister(this);
}

// ---- settings --------------------------------------------------------------------------------

void Rigidbody::setMass(float kg) {
    // NaN fails every comparison, so it needs the isfinite test to be caught.
    if (!std::isfinite(kg) || kg <= 0) {
        Log::Warning(Log::Str("Rigidbody mass must be > 0 (got ", kg, "); unchanged on ", Where(*this)));
        return;
    }
    mass_ = kg;
    if (system_) system_->MassPropertiesChanged(this);
}

void Rigidbody::setUseGravity(bool value) {
    useGravity_ = value;
    if (system_) system_->BodySettingsChanged(this);
}

void Rigidbody::setIsKinematic(bool value) {
    // Leaving early on an unchanged value avoids marking the body dirty for nothing.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (system_) system_->MassPropertiesChanged(this);
}

void Rigidbody::setDrag(float perSecond) {
    // There is no upper limit because the damping factor is clamped at zero. With dt 0.02, drag 2
    // keeps 0.96 of the velocity per step, and drag 50 or more stops the body.
    if (!std::isfinite(perSecond) || perSecond < 0) {
        Log::Warning(Log::Str("Rigidbody drag must be >= 0 (got ", perSecond, "); unchanged on ", Where(*this)));
        return;
    }
    drag_ = perSecond;
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        Log::Warning(Log::Str("Rigidbody angularDrag must be >= 0 (got ", perSecond, "); unchanged on ", Where(*this)));
        return;
    }
    angularDrag_ = perSecond;
}

void Rigidbody::setConstraints(RigidbodyConstraints value) {
    // The mask 126 is the sum of the six axis flags, 2 to 64, so stray bits are dropped: 255 is
    // stored as 126.
    constraints_ = static_cast<RigidbodyConstraints>(static_cast<unsigned>(value) & 126u);
    if (system_) system_->BodySettingsChanged(this);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    // The negated comparison rejects NaN as well as negative values; infinity passes.
    if (!(radiansPerSecond >= 0)) {
        Log::Warning(Log::Str("maxAngularVelocity must be >= 0 (got ", radiansPerSecond, "); unchanged"));
        return;
    }
    maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::setDetectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    if (system_) system_->MassPropertiesChanged(this);
}

Vector3 Rigidbody::centerOfMass() const {
    if (comAuthored_) return authoredCom_;
    if (!state_ || !gameObject()) return Vector3::zero();
    // The stored offset already includes the scale, so each axis is divided by it to get back to
    // local space. An offset of 1 at scale 2 gives 0.5, and a zero scale gives 0 instead of a
    // division by zero.
    const Vector3 s = state_->scale;
    auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safe(state_->comOffset.x, s.x), safe(state_->comOffset.y, s.y), safe(state_->comOffset.z, s.z)};
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
    if (!CheckVector(local, "centerOfMass", *this)) return;
    authoredCom_ = local;
    comAuthored_ = true;
    if (system_) system_->MassPropertiesChanged(this);
}

void Rigidbody::ResetCenterOfMass() {
    // The authored vector keeps its old value; the flag alone decides whether it is used.
    comAuthored_ = false;
    if (system_) system_->MassPropertiesChanged(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet places a body's origin at its centre of mass, so no offset is needed here.
    if (state_ && state_->inWorld) return FromBt(state_->body->getCenterOfMassPosition());
    return gameObject() ? transform()->TransformPoint(centerOfMass()) : Vector3::zero();
}

Vector3 Rigidbody::inertiaTensor() const {
    if (inertiaAuthored_) return authoredInertia_;
    if (state_ && state_->inWorld) return state_->inertia;
    return Vector3::one() * (mass_ / 6.0f);
}

void Rigidbody::setInertiaTensor(const Vector3& diagonal) {
    if (!detail::Finite(diagonal) || diagonal.x <= 0 || diagonal.y <= 0 || diagonal.z <= 0) {
        Log::Warning("Rigidbody inertiaTensor needs three finite values > 0; unchanged on " + Where(*this));
        return;
    }
    authoredInertia_ = diagonal;
    inertiaAuthored_ = true;
    if (system_) system_->MassPropertiesChanged(this);
}

void Rigidbody::ResetInertiaTensor() {
    inertiaAuthored_ = false;
    if (system_) system_->MassPropertiesChanged(this);
}

// ---- state -----------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    // A body out of the world for a rebuild still answers from Bullet. The pending value serves
    // only when there is no live body.
    if (const btRigidBody* b = LiveBody(state_)) return FromBt(b->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    // The check runs first, so a bad vector is logged even on a kinematic body. A valid write to a
    // kinematic body is dropped silently.
    if (!CheckVector(v, "velocity", *this) || isKinematic_) return;
    if (btRigidBody* b = LiveBody(state_)) {
        b->setLinearVelocity(ToBt(v));
        // Bullet does not wake a body when its velocity is set, so a sleeping one would stay put.
        // A zero velocity gives no reason to wake it.
        if (v.sqrMagnitude() > 0) b->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* b = LiveBody(state_)) return FromBt(b->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (!CheckVector(w, "angularVelocity", *this) || isKinematic_) return;
    if (btRigidBody* b = LiveBody(state_)) {
        b->setAngularVelocity(ToBt(w));
        if (w.sqrMagnitude() > 0) b->activate(true);
    } else {
        pendingAngularVelocity_ = w;
    }
}

Vector3 Rigidbody::position() const {
    if (state_ && state_->inWorld) {
        const btTransform& t = state_->body->getWorldTransform();
        // Bullet's origin is the centre of mass, so the rotated offset is taken off to reach the
        // transform's origin. With no rotation, a body at x = 5 and an offset of 1 give x = 4.
        return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * state_->comOffset;
    }
    return gameObject() ? transform()->position() : Vector3::zero();
}

void Rigidbody::setPosition(const Vector3& p) {
    if (!CheckVector(p, "position", *this) || !gameObject()) return;
    // The transform is written first because TeleportBody takes the pose from it.
    transform()->setPosition(p);
    if (system_) system_->TeleportBody(this);
}

Quaternion Rigidbody::rotation() const {
    // The centre of mass offset shifts the origin but not the axes, so the rotation needs no
    // correction.
    if (state_ && state_->inWorld) return FromBt(state_->body->getWorldTransform().getRotation());
    return gameObject() ? transform()->rotation() : Quaternion::identity();
}

void Rigidbody::setRotation(const Quaternion& q) {
    if (!detail::Finite(q) || !gameObject()) return;
    transform()->setRotation(q);
    if (system_) system_->TeleportBody(this);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!CheckVector(p, "MovePosition target", *this)) return;
    // No step will pick up a target for an unregistered body, so the transform is moved right
    // away.
    if (!state_ || !state_->registered) {
        if (gameObject()) transform()->setPosition(p);
        return;
    }
    // Only one target is kept; a second call before the step replaces the first.
    state_->movePosition = p;
    state_->hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!detail::Finite(q)) return;
    if (!state_ || !state_->registered) {
        if (gameObject()) transform()->setRotation(q);
        return;
    }
    state_->moveRotation = q.normalized();
    state_->hasMoveRotation = true;
}

// Adds the spin's share, angular velocity crossed with the arm from the centre of mass. Turning at
// 2 rad/s about z, a point 1 m along x gains 2 m/s along y.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// ---- forces ----------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    // Being registered is enough, so forces added before the body first enters the world are kept.
    // For kinematic or unregistered bodies they are discarded.
    if (!CheckVector(f, "force", *this) || isKinematic_ || !state_ || !state_->registered) return;
    // Each mode has its own sum because mass and dt enter differently. For 2 kg and dt 0.02, a
    // value of 10 changes the velocity by 0.1 as Force, 0.2 as Acceleration, 5 as Impulse and 10
    // as VelocityChange.
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: acceleration_ += f; break;
        case ForceMode::Impulse: impulse_ += f; break;
        case ForceMode::VelocityChange: velocityChange_ += f; break;
    }
    hasForces_ = true;
}

// The rotation is taken at the time of the call, so turning the body before the step does not
// redirect the force.
void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (!CheckVector(t, "torque", *this) || isKinematic_ || !state_ || !state_->registered) return;
    switch (mode) {
        case ForceMode::Force: torque_ += t; break;
        case ForceMode::Acceleration: angularAcceleration_ += t; break;
        case ForceMode::Impulse: angularImpulse_ += t; break;
        case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
    }
    hasForces_ = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    // A bad position drops the whole call; otherwise the push would be applied without its torque.
    if (!CheckVector(worldPosition, "force position", *this)) return;
    AddForce(force, mode);
    // Torque is the arm crossed with the force: 10 N along y, applied 2 m along x from the centre
    // of mass, gives 20 N*m about z.
    AddTorque(Vector3::Cross(worldPosition - worldCenterOfMass(), force), mode);
}

void Rigidbody::ClearForces() {
    force_ = acceleration_ = impulse_ = velocityChange_ = Vector3::zero();
    torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ = Vector3::zero();
    hasForces_ = false;
}

// ---- sleep -----------------------------------------------------------------------------------

void Rigidbody::Sleep() {
    if (!state_ || !state_->inWorld || isKinematic_) return;
    btRigidBody* b = state_->body;
    // Velocities are zeroed because Bullet keeps them through sleep and the body would resume its
    // motion on waking. Clearing the force sums keeps earlier pushes from being applied at the
    // next step.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
    ClearForces();
}

void Rigidbody::WakeUp() {
    if (state_ && state_->inWorld) state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body outside the world counts as asleep. Inside it, one that merely wants to deactivate
    // still counts as awake.
    if (!state_ || !state_->inWorld) return true;
    return state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::InterpolatedPose(float alpha, Vector3& pos, Quaternion& rot) const {
    if (!state_ || !state_->inWorld) {
        pos = gameObject() ? transform()->position() : Vector3::zero();
        rot = gameObject() ? transform()->rotation() : Quaternion::identity();
        return;
    }
    if (interpolation_ == RigidbodyInterpolation::None) {
        pos = state_->currPosition;
        rot = state_->currRotation;
        return;
    }
    // A non-finite alpha selects the latest pose, and others are clamped so the pose is never
    // extrapolated. From x = 2 to x = 4, alpha 0.25 gives 2.5.
    const float t = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
    pos = Vector3::Lerp(state_->prevPosition, state_->currPosition, t);
    rot = Quaternion::Slerp(state_->prevRotation, state_->currRotation, t);
}

// Stricter than LiveBody: it also gives null while the body is out for a rebuild. The body is
// deleted with this component's state, so the pointer must not outlive the component.
btRigidBody* Rigidbody::bulletBody() const { return state_ && state_->inWorld ? state_->body : nullptr; }

void Rigidbody::Inspect(Inspector& in) {
    in.Field("mass", mass_);
    in.Field("drag", drag_);
    in.Field("angularDrag", angularDrag_);
    in.Field("useGravity", useGravity_);
    in.Field("isKinematic", isKinematic_);
    in.Field("constraints", static_cast<int>(constraints_));
    // Read through the getters, so the values are Bullet's for a live body and the pending ones
    // otherwise.
    in.Field("velocity", velocity());
    in.Field("angularVelocity", angularVelocity());
}

}  // namespace engine
