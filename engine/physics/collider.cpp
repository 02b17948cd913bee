/*
 * Common part of the colliders: enabling one registers it with the world's PhysicsWorld, and
 * disabling or destroying it unregisters it. Setters check and store a value, then notify through
 * system_; when that is null the value is simply kept.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// system_ and state_ are not copied: the destructor deletes state_, so sharing it would free it
// twice.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
    if (system_) system_->Unregister(this);
    // Checked apart from system_, so remembered pairs are dropped even when the collider is not
    // registered. This must precede the delete, since pairedIn lives in state_.
    if (state_ && state_->pairedIn) state_->pairedIn->ForgetPairsOf(this);
    delete state_;
}

void Collider::OnEnable() { world().GetSystem<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
    if (system_) system_->Unregister(this);
}

void Collider::setIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& m) {
    // One bad field rejects the whole material: bounciness 1.2 also discards a valid friction.
    const bool ok = std::isfinite(m.dynamicFriction) && std::isfinite(m.staticFriction) &&
                    std::isfinite(m.bounciness) && m.dynamicFriction >= 0 && m.staticFriction >= 0 &&
                    m.bounciness >= 0 && m.bounciness <= 1;
    if (!ok) {
        Log::Warning("PhysicMaterial needs friction >= 0 and bounciness in 0..1; keeping the old one on " +
                     (gameObject() ? transform()->path() : std::string("?")));
        return;
    }
    material_ = m;
    if (system_) system_->MaterialChanged(this);
}

Bounds Collider::bounds() const {
    if (!gameObject()) return {};
    return ComputeWorldBounds();
}

// Fits an axis-aligned box around the rotated local one by summing the absolute projections of its
// three half-axes. Extents (2, 1, 1) turned 90 degrees about y become (1, 1, 2). Scale is not
// applied here, so ScaledLocalBounds must already include it.
Bounds Collider::ComputeWorldBounds() const {
    const Transform* t = transform();
    const Bounds local = ScaledLocalBounds();
    const Quaternion q = t->rotation();
    const Vector3 ax = q * Vector3::right(), ay = q * Vector3::up(), az = q * Vector3::forward();
    const Vector3 e = local.extents;
    const Vector3 extents{std::abs(ax.x) * e.x + std::abs(ay.x) * e.y + std::abs(az.x) * e.z,
                          std::abs(ax.y) * e.x + std::abs(ay.y) * e.y + std::abs(az.y) * e.z,
                          std::abs(ax.z) * e.x + std::abs(ay.z) * e.y + std::abs(az.z) * e.z};
    return Bounds(t->position() + q * local.center, extents * 2.0f);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (isMesh() || !gameObject()) return nullptr;
    // The cached body is used only while registered and not dirty; otherwise the search walks up
    // from this object to the nearest active, enabled body, passing over disabled ones.
    if (state_ && state_->registered && !state_->dirty && system_) return state_->body;
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::ShapeChanged() {
    if (system_) system_->ColliderChanged(this);
}

void Collider::SetShapeCenter(Vector3& field, const Vector3& value) {
    // Rejected silently, unlike a bad length, which logs a warning.
    if (!detail::Finite(value)) return;
    field = value;
    ShapeChanged();
}

void Collider::SetShapeLength(float& field, float value, const char* what) {
    if (!ValidLength(value, what)) return;
    field = value;
    ShapeChanged();
}

bool Collider::ValidLength(float value, const char* what) {
    // Zero is accepted; isfinite is needed because infinity would pass the >= 0 test.
    if (std::isfinite(value) && value >= 0) return true;
    Log::Warning(Log::Str("Collider ", what, " must be a finite value >= 0 (got ", value, "); unchanged"));
    return false;
}

}  // namespace engine
