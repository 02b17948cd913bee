#pragma once
// A third-person walking character: turns a 2D move input (an on-screen joystick or WASD) into
// camera-relative motion on the ground, walks or runs, falls under the world's gravity, jumps,
// turns to face where it goes and feeds its speed to an optional Animator. It drives the
// CharacterMotor on the same object (added when missing); switching this component off stops
// all of it and leaves the character where it stands.
//
// Games extend the class for their own additions (Awake and the other moments stay virtual;
// an override calls the base first).
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/packages/character_motor.h"

namespace engine {

class Transform;

// What the player asks for this frame; a joystick writes `move`, buttons `sprint` and `jump`.
struct CharacterInput {
    Vector2 move;         // x right, y forward, length up to 1 (longer is clamped)
    bool sprint = false;  // run instead of walk
    bool jump = false;    // held or pressed: jumps on the next step on the ground
};

class ThirdPersonCharacter : public Component {
public:
    ThirdPersonCharacter() = default;
    ThirdPersonCharacter(const ThirdPersonCharacter& other);  // authored values only

    // ---- authored ----
    // Movement is turned by this camera's heading; set by the scene, never looked up. Without
    // one, input y is world +z.
    Ref<Transform> mainCamera;
    Ref<Animator> animator;                 // optional; gets the horizontal speed
    std::string speedParameter = "Speed";   // Animator float that receives the speed, m/s
    float walkSpeed = 2.0f;                 // m/s at full input
    float runSpeed = 5.0f;                  // m/s at full input with sprint
    float acceleration = 20.0f;             // m/s^2 toward the wanted speed
    float turnSpeed = 720.0f;               // degrees per second toward the move direction
    float jumpHeight = 1.2f;                // m
    float gravityScale = 1.0f;              // times the physics gravity
    float airControl = 0.5f;                // 0..1 share of the acceleration while airborne
    // On: WASD / arrows move, LeftShift runs, Space jumps, merged with `input` every step.
    bool useKeyboard = true;
    CharacterInput input;

    // Jumps at the next step if the character stands on the ground then.
    void Jump() { jumpRequested_ = true; }

    // ---- state ----
    bool isGrounded() const;
    Vector3 velocity() const { return velocity_; }  // m/s, the velocity this controller drives
    float speed() const;                             // horizontal m/s
    CharacterMotor* motor() const { return motor_.get(); }
    // The move direction of an input in world space (unit or zero), turned by the camera.
    Vector3 MoveDirection(const Vector2& move) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void Inspect(Inspector& in) override;

private:
    Vector2 GatheredMove() const;

    Ref<CharacterMotor> motor_;
    Vector3 velocity_;
    bool jumpRequested_ = false;
};

}  // namespace engine
