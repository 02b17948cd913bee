#pragma once
// The collision capsule of a walking character: Move(displacement) sweeps an upright capsule
// through the physics world, slides along walls, climbs walkable slopes, lands on and snaps to
// the ground, and stops under ceilings. It moves the object's transform at once.
//
// The capsule is a kinematic Rigidbody with a CapsuleCollider on the same object (added when
// missing), so trigger zones see the character enter and leave and dynamic bodies are pushed
// by it. The sweeps ignore that body, triggers and anything without contact response.
//
// Why sweeps of our own instead of Bullet's kinematic character controller: that controller
// needs a second, ghost collision object with a broadphase ghost-pair callback that would have
// to outlive the physics world, and it would collide with the character's own trigger-facing
// body. Sweeping the capsule ourselves keeps one object per character and exactly our rules.
//
// Feet at the transform's position; +y is up whatever the character's rotation.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {


enum CharacterCollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1,  // something stopped the horizontal move
    kCollidedAbove = 2,  // a ceiling stopped an upward move
    kCollidedBelow = 4,  // standing on walkable ground after the move
};

class CharacterMotor : public Component {
public:
    CharacterMotor() = default;
    CharacterMotor(const CharacterMotor& other);  // authored values only

    // ---- authored (applied to the capsule collider when enabled) ----
    float radius = 0.3f;      // m
    float height = 1.8f;      // m, both caps included; at least twice the radius
    float slopeLimit = 45.0f; // degrees: steeper ground is a wall
    float skinWidth = 0.02f;  // m kept between the capsule and what it touches
    // How far, m, the character is pulled down onto ground below it after a move that did not
    // go up while it stood on the ground, so it follows slopes and small drops.
    float snapDistance = 0.3f;

    // Moves by `displacement` (metres, world) as far as the world lets it. Returns the flags of
    // this move. Does nothing while disabled or not in the world; non-finite input is refused.
    unsigned Move(const Vector3& displacement);

    bool isGrounded() const { return grounded_; }
    unsigned collisionFlags() const { return flags_; }
    Vector3 groundNormal() const { return groundNormal_; }
    // Displacement of the last move divided by the fixed step (or the frame time outside one).
    Vector3 velocity() const { return velocity_; }
    // Forget the ground (after a teleport); the next move starts airborne.
    void ResetGround() { grounded_ = false; }

    Rigidbody* body() const { return body_.get(); }
    CapsuleCollider* capsule() const { return capsule_.get(); }

    void Awake() override;
    void OnEnable() override;
    void Inspect(Inspector& in) override;

private:
    void EnsureParts();
    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    bool grounded_ = false;
    unsigned flags_ = kCollidedNone;
    Vector3 groundNormal_ = Vector3::up();
    Vector3 velocity_;
};

}  // namespace engine
