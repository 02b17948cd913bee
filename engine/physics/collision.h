#pragma once
// What a contact callback receives. A Collision is filled per pair of colliders after a physics
// step and lives only for the duration of the callback: copy what you need, keep no pointers.
#include <span>
#include <vector>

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
        ContactPoint p = contacts_[static_cast<size_t>(index)];
        if (seenFromOther_) TurnRound(p);
        return p;
    }
    std::span<const ContactPoint> contacts() const {
        if (!seenFromOther_ || !turnedStore_) return contacts_;
        std::vector<ContactPoint>& turned = *turnedStore_;
        if (turned.size() != contacts_.size()) {
            turned.assign(contacts_.begin(), contacts_.end());
            for (ContactPoint& p : turned) TurnRound(p);
        }
        return turned;
    }

    void SetContacts(std::span<const ContactPoint> contacts) {
        contacts_ = contacts;
        seenFromOther_ = false;
    }
    // The other side's contacts, for this side: each normal reversed and the two colliders
    // swapped, worked out only for the points asked for. `scratch` (reused) holds the whole
    // turned list once contacts() asks for it.
    void SetContactsSeenFromOther(std::span<const ContactPoint> contacts, std::vector<ContactPoint>& scratch) {
        contacts_ = contacts;
        seenFromOther_ = true;
        scratch.clear();
        turnedStore_ = &scratch;
    }

private:
    static void TurnRound(ContactPoint& p) {
        p.normal = -p.normal;
        Collider* mine = p.otherCollider;
        p.otherCollider = p.thisCollider;
        p.thisCollider = mine;
    }

    std::span<const ContactPoint> contacts_;
    bool seenFromOther_ = false;
    std::vector<ContactPoint>* turnedStore_ = nullptr;  // the turned list, made on first use
};

}  // namespace engine
