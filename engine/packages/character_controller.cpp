/*
 * Turns player input into motion in two rhythms. Update catches the jump key and reports the speed
 * to the Animator, while FixedUpdate gathers input, steers velocity_ towards the wanted speed,
 * adds gravity and hands the step's displacement to the CharacterMotor. The motor's collision
 * flags then correct velocity_, which is the state carried into the next step. Awake must run
 * first, since it binds the motor that FixedUpdate needs.
 */
#include "engine/packages/character_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/packages/character_motor.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

// Turns NaN, infinity and negative settings into 0, so a bad tuning value stops that motion
// instead of spreading through the velocity.
float Positive(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

}  // namespace

// motor_, velocity_ and jumpRequested_ are left at their defaults, so the copy starts at rest and
// binds its own motor in Awake. A new authored field must be added to this list or copies lose it.
ThirdPersonCharacter::ThirdPersonCharacter(const ThirdPersonCharacter& other)
    : Component(other),
      mainCamera(other.mainCamera),
      animator(other.animator),
      speedParameter(other.speedParameter),
      walkSpeed(other.walkSpeed),
      runSpeed(other.runSpeed),
      acceleration(other.acceleration),
      turnSpeed(other.turnSpeed),
      jumpHeight(other.jumpHeight),
      gravityScale(other.gravityScale),
      airControl(other.airControl),
      useKeyboard(other.useKeyboard),
      input(other.input) {}

void ThirdPersonCharacter::Awake() {
    CharacterMotor* m = GetComponent<CharacterMotor>();
    if (!m) m = gameObject()->AddComponent<CharacterMotor>();
    motor_ = m;
}

void ThirdPersonCharacter::OnEnable() {
    // Whatever moved the character while it was off (a teleport to an exit point) is where it
    // stands now; it starts again at rest.
    velocity_ = Vector3::zero();
    // A jump asked for before the switch-off must not fire on return.
    jumpRequested_ = false;
}

void ThirdPersonCharacter::OnDisable() {
    velocity_ = Vector3::zero();
    jumpRequested_ = false;
}

bool ThirdPersonCharacter::isGrounded() const {
    const CharacterMotor* m = motor_.get();
    return m && m->isGrounded();
}

float ThirdPersonCharacter::speed() const { return Vector2(velocity_.x, velocity_.z).magnitude(); }

Vector3 ThirdPersonCharacter::MoveDirection(const Vector2& move) const {
    Vector3 forward = Vector3::forward();
    Vector3 right = Vector3::right();
    if (const Transform* cam = mainCamera.get()) {
        // The camera's heading only: looking down at the player must not slow the walk.
        Vector3 f = cam->forward();
        f.y = 0;
        if (f.sqrMagnitude() < 1e-6f) {
            f = cam->up();  // looking straight down: the top of the screen is ahead
            f.y = 0;
        }
        // If neither vector has a usable horizontal part, the world axes set above stay in force.
        if (f.sqrMagnitude() > 1e-6f) {
            forward = f.normalized();
            // The operand order matters: up × forward gives right here, and swapping them would
            // mirror sideways input.
            right = Vector3::Cross(Vector3::up(), forward);
        }
    }
    const Vector3 dir = right * move.x + forward * move.y;
    const float len = dir.magnitude();
    // Only longer vectors are shortened, so a half-pushed stick still walks at half speed.
    return len > 1.0f ? dir / len : dir;
}

Vector2 ThirdPersonCharacter::GatheredMove() const {
    Vector2 move = input.move;
    // One bad component discards the whole input vector, as NaN would otherwise stay in velocity_.
    if (!std::isfinite(move.x) || !std::isfinite(move.y)) move = Vector2::zero();
    if (useKeyboard) {
        move.x += Input::GetAxis("Horizontal");
        move.y += Input::GetAxis("Vertical");
    }
    // Clamps after merging, so stick plus keys, or a diagonal (1, 1), is no faster than one full
    // direction.
    return Vector2::ClampMagnitude(move, 1.0f);
}

void ThirdPersonCharacter::FixedUpdate() {
    CharacterMotor* m = motor_.get();
    // Returns before jumpRequested_ is cleared, so a request waits while the motor is off.
    if (!m || !m->isActiveAndEnabled()) return;
    const float dt = Time::fixedDeltaTime();
    if (!(dt > 0)) return;

    const Vector2 move = GatheredMove();
    const bool sprint = input.sprint || (useKeyboard && Input::GetKey(KeyCode::LeftShift));
    const bool jump = jumpRequested_ || input.jump || (useKeyboard && Input::GetKey(KeyCode::Space));
    // Cleared even in the air: a request is good for one step and is not saved until landing.
    jumpRequested_ = false;

    const Vector3 dir = MoveDirection(move);
    const float top = sprint ? Positive(runSpeed) : Positive(walkSpeed);
    const Vector3 wanted = dir * top;
    const bool grounded = m->isGrounded();
    const float accel = Positive(acceleration) * (grounded ? 1.0f : Mathf::Clamp01(airControl));
    Vector3 horizontal = Vector3::MoveTowards(Vector3(velocity_.x, 0, velocity_.z), wanted, accel * dt);

    const float g = Physics::gravity().y * (std::isfinite(gravityScale) ? gravityScale : 1.0f);
    // Dropping the fall speed on the ground keeps gravity from building up step after step while
    // standing.
    float vy = grounded && velocity_.y < 0 ? 0.0f : velocity_.y;
    // Take-off speed from v² = 2gh: with g = -9.81 and a height of 1.2 it is about 4.85 m/s. The g
    // < 0 test also keeps the root real.
    if (grounded && jump && g < 0) vy = std::sqrt(2.0f * -g * Positive(jumpHeight));
    vy += g * dt;

    const unsigned flags = m->Move(Vector3(horizontal.x, vy, horizontal.z) * dt);
    // Keep what the world allowed: a wall eats the speed into it, a ceiling or the ground the
    // vertical speed.
    const Vector3 actual = m->velocity();
    if (flags & kCollidedSides) horizontal = Vector3(actual.x, 0, actual.z);
    if ((flags & kCollidedAbove) && vy > 0) vy = 0;
    if ((flags & kCollidedBelow) && vy < 0) vy = 0;
    velocity_ = Vector3(horizontal.x, vy, horizontal.z);

    // Without input the character keeps its facing, and LookRotation is not given a zero
    // direction.
    if (dir.sqrMagnitude() > 1e-6f) {
        const Quaternion goal = Quaternion::LookRotation(dir, Vector3::up(), transform()->rotation());
        transform()->setRotation(Quaternion::RotateTowards(transform()->rotation(), goal, Positive(turnSpeed) * dt));
    }
}

void ThirdPersonCharacter::Update() {
    // Key-down is caught here because a short tap could fall between two fixed steps.
    if (useKeyboard && Input::GetKeyDown(KeyCode::Space)) jumpRequested_ = true;
    Animator* a = animator.get();
    if (a && !speedParameter.empty() && a->HasParameter(speedParameter)) a->SetFloat(speedParameter, speed());
}

void ThirdPersonCharacter::Inspect(Inspector& in) {
    in.Field("mainCamera", mainCamera);
    in.Field("walkSpeed", walkSpeed);
    in.Field("runSpeed", runSpeed);
    in.Field("jumpHeight", jumpHeight);
    in.Field("move", input.move);
    in.Field("sprint", input.sprint);
    in.Field("isGrounded", isGrounded());
    in.Field("speed", speed());
}

}  // namespace engine
