#pragma once
// What a contact callback receives. A Collision is filled per pair of colliders after a physics
// step and lives only for the duration of the callback: copy what you need, keep no pointers.
#include <span>

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;                     // world, midway between the two surfaces
    Vector3 normal;                    // world, unit, pointing from the other collider toward this one
    float separation = 0;              // metres; negative while penetrating
    Collider* thisCollider = nullptr;  // the receiver's collider
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for static geometry
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other collider's transform
    // Velocity of the other body minus this body's, in m/s, as they were before the step.
    Vector3 relativeVelocity;
    // Total impulse (N*s) the solver applied to this side in the step, summed over the pair's
    // contact points along their normals. Divide its length by the mass for the velocity change.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // A zeroed point for an index out of range.
    ContactPoint GetContact(int index) const {
        if (index < 0 || index >= contactCount()) return {};
        return contacts_[static_cast<size_t>(index)];
    }
    std::span<const ContactPoint> contacts() const { return contacts_; }

    void SetContacts(std::span<const ContactPoint> contacts) { contacts_ = contacts; }

private:
    std::span<const ContactPoint> contacts_;
};

}  // namespace engine
