// The third-person character: camera-relative walking at its speeds, ground, walls, jumps, the
// control switch, and trigger zones that recognise it by its tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/packages/character_controller.h"
#include "engine/packages/character_motor.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

// Physics step in seconds, 50 steps to a second. The measured times and distances below depend on
// it.
constexpr float kDt = 0.02f;

// Counts the "Player"-tagged colliders entering and leaving its trigger.
class PlayerZone final : public Component {
public:
    int entered = 0, exited = 0;
    void OnTriggerEnter(Collider& other) override { entered += other.CompareTag("Player") ? 1 : 0; }
    void OnTriggerExit(Collider& other) override { exited += other.CompareTag("Player") ? 1 : 0; }
};

// GoogleTest builds a new fixture for each test, so position, input and added boxes do not carry
// over between tests. Within one test they do, which is why the table-driven tests reset the
// character for each row.
struct CharacterTest : ::testing::Test {
    World world;
    GameObject* player = nullptr;
    ThirdPersonCharacter* character = nullptr;
    Transform* camera = nullptr;

    void SetUp() override {
        // The box is 1 high and centred at -0.5, which puts the floor surface at y = 0, the height
        // the later checks compare against.
        Box("ground", {0, -0.5f, 0}, {200, 1, 200});
        player = world.CreateGameObject("player");
        player->setTag("Player");
        player->transform()->setPosition({0, 0.05f, 0});
        character = player->AddComponent<ThirdPersonCharacter>();
        // With the keyboard off, the values a test writes to character->input are what drives the
        // character. The keyboard test turns it back on.
        character->useKeyboard = false;
        camera = world.CreateGameObject("camera")->transform();
        character->mainCamera = camera;
        // Ten steps let the character drop the last 0.05 and settle, so tests start from a
        // grounded state.
        Seconds(0.2f);
    }

    GameObject* Box(const char* name, const Vector3& position, const Vector3& size,
                    const Quaternion& rotation = Quaternion::identity()) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPositionAndRotation(position, rotation);
        go->AddComponent<BoxCollider>()->setSize(size);
        return go;
    }
    // Runs the world for s seconds in whole steps. Rounding matters: 0.2f / 0.02f may come out
    // just under 10, and plain truncation would then lose a step. Seconds(kDt) is one step.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) world.Step(kDt);
    }
    Vector3 Position() const { return player->transform()->position(); }
};

// SetUp adds just the ThirdPersonCharacter, so finding the motor, body and capsule here shows that
// they come along with it. The capsule must take its height from the motor.
TEST_F(CharacterTest, AddsItsCapsuleAndKinematicBody) {
    auto* motor = player->GetComponent<CharacterMotor>();
    auto* body = player->GetComponent<Rigidbody>();
    auto* capsule = player->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(motor && body && capsule);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FLOAT_EQ(capsule->height(), motor->height);
    EXPECT_TRUE(character->isGrounded());
    EXPECT_NEAR(Position().y, 0, 0.05f);
}

TEST_F(CharacterTest, WalksCameraRelativeAtItsSpeed) {
    struct Case {
        const char* what;
        float cameraYaw, cameraPitch;
        Vector2 move;
        bool sprint;
        Vector3 direction;  // expected world direction
        float speed;        // expected m/s
    };
    // Speeds are read from the character, so the table keeps working when its defaults are tuned.
    const float walk = character->walkSpeed, run = character->runSpeed;
    const float d = std::sqrt(0.5f);
    // Turning the camera by 90 degrees makes its forward +x and its right -z, which is where the
    // rotated rows come from. The steep 80 degree pitch must not shorten the walk, so only the
    // camera's heading may count. Input {1, 1} has length 1.41 and is cut to 1, leaving sqrt(0.5)
    // on each axis.
    const Case cases[] = {
        {"forward, camera looking +z", 0, 20, {0, 1}, false, {0, 0, 1}, walk},
        {"right, camera looking +z", 0, 20, {1, 0}, false, {1, 0, 0}, walk},
        {"back, camera looking +z", 0, 20, {0, -1}, false, {0, 0, -1}, walk},
        {"left, camera looking +z", 0, 20, {-1, 0}, false, {-1, 0, 0}, walk},
        {"forward, camera turned right", 90, 20, {0, 1}, false, {1, 0, 0}, walk},
        {"right, camera turned right", 90, 20, {1, 0}, false, {0, 0, -1}, walk},
        {"forward, camera turned round", 180, 20, {0, 1}, false, {0, 0, -1}, walk},
        {"forward, camera looking steeply down", -90, 80, {0, 1}, false, {-1, 0, 0}, walk},
        {"diagonal input is clamped to full speed", 0, 20, {1, 1}, false, {d, 0, d}, walk},
        {"half input walks at half speed", 0, 20, {0, 0.5f}, false, {0, 0, 1}, walk * 0.5f},
        {"sprint runs", 0, 20, {0, 1}, true, {0, 0, 1}, run},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Half a second without input lets the character stop, so the speed and heading of the
        // previous row do not leak into this one.
        character->input = {};
        Seconds(0.5f);
        camera->setRotation(Quaternion::Euler(c.cameraPitch, c.cameraYaw, 0));
        character->input.move = c.move;
        character->input.sprint = c.sprint;
        Seconds(0.5f);  // up to speed
        const Vector3 from = Position();
        // Measuring over exactly one second makes the metres moved equal to the speed in metres
        // per second.
        Seconds(1.0f);
        const Vector3 moved = Position() - from;
        EXPECT_NEAR(moved.x, c.direction.x * c.speed, 0.05f);
        EXPECT_NEAR(moved.z, c.direction.z * c.speed, 0.05f);
        EXPECT_NEAR(moved.y, 0, 0.01f);
        EXPECT_NEAR(character->speed(), c.speed, 0.05f);
        EXPECT_TRUE(character->isGrounded());
        // Facing where it walks.
        EXPECT_LT(Vector3::Angle(player->transform()->forward(), c.direction), 1.0f);
    }
}

TEST_F(CharacterTest, StaysOnTheGroundUpAndDownARampAndLandsFromAFall) {
    // A 15 degree ramp rising toward +z from z = 5.
    const float angle = 15;
    const float len = 10;
    // The ramp climbs 10 * sin(15) = 2.59 over its length.
    const float rise = len * std::sin(angle * Mathf::Deg2Rad);
    // Half the rise, less half the 0.5 thickness, puts the centre at about y = 1.04. The low end
    // of the top surface then lies almost level with the floor near z = 5.1, so the character
    // meets a slope and not a step.
    Box("ramp", {0, rise * 0.5f - 0.25f, 5 + len * 0.5f}, {4, 0.5f, len}, Quaternion::Euler(-angle, 0, 0));
    character->input.move = {0, 1};
    float highest = 0;
    int airborne = 0;
    for (int i = 0; i < 300; ++i) {
        // Stepping one at a time lets a single airborne step be counted, which a check at the end
        // of the walk would miss.
        Seconds(kDt);
        highest = std::max(highest, Position().y);
        airborne += character->isGrounded() ? 0 : 1;
        const float z = Position().z;
        // On flat ground before the ramp the feet stay at 0; on it, on its surface.
        if (z < 4.5f) {
            EXPECT_NEAR(Position().y, 0, 0.05f) << "z " << z;
        }
    }
    EXPECT_GT(highest, 1.5f) << "climbed the ramp";
    EXPECT_EQ(airborne, 0) << "never left the ground on the way up";
    character->input.move = {0, -1};
    Seconds(6);
    EXPECT_NEAR(Position().y, 0, 0.05f) << "walked back down without leaving the ground";
    EXPECT_TRUE(character->isGrounded());

    character->input = {};
    // This spot is clear of the ramp, which reaches from x = -2 to 2. From 3 m up the character is
    // still falling after 0.2 seconds and has landed 1.5 seconds later.
    player->transform()->setPosition({-20, 3, 0});
    Seconds(0.2f);
    EXPECT_FALSE(character->isGrounded());
    Seconds(1.5f);
    EXPECT_TRUE(character->isGrounded());
    EXPECT_NEAR(Position().y, 0, 0.05f);
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
    Box("wall", {0, 1, 3}, {20, 2, 0.5f});  // near face at z = 2.75
    const float radius = character->motor()->radius;
    struct Case {
        const char* what;
        Vector2 move;
        float minX;  // sideways progress along the wall
    };
    // The diagonal has length 1, so it asks for full speed. The part pushing into the wall is
    // lost, and the sideways part must still carry the character more than 1 m in 3 seconds.
    const Case cases[] = {
        {"straight into the wall", {0, 1}, -0.05f},
        {"diagonally: slides along", {0.7071f, 0.7071f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character->input = {};
        // Both rows share one world and one wall, so the character is put back at the start and
        // given time to settle.
        player->transform()->setPosition({0, 0.05f, 0});
        Seconds(0.3f);
        character->input.move = c.move;
        Seconds(3);
        // The centre must stop one radius short of the near face, with at most 0.01 of overlap and
        // at most 0.1 of gap.
        EXPECT_LT(Position().z, 2.75f - radius + 0.01f);
        EXPECT_GT(Position().z, 2.75f - radius - 0.1f);
        EXPECT_GT(Position().x, c.minX);
        EXPECT_TRUE(character->isGrounded());
    }
}

TEST_F(CharacterTest, JumpsToItsHeightAndLands) {
    character->Jump();
    float highest = 0;
    // Two seconds cover the whole jump. The peak is sampled once per step, so the true top can
    // fall between samples, which the 0.1 tolerance allows for.
    for (int i = 0; i < 100; ++i) {
        Seconds(kDt);
        highest = std::max(highest, Position().y);
    }
    EXPECT_NEAR(highest, character->jumpHeight, 0.1f);
    EXPECT_TRUE(character->isGrounded());
    EXPECT_NEAR(Position().y, 0, 0.05f);
}

TEST_F(CharacterTest, SwitchedOffItStandsStillAndResumesWhenOn) {
    character->input.move = {0, 1};
    Seconds(0.5f);
    // The forward input stays set through the whole test. Standing still therefore comes from the
    // two components being off, and walking on afterwards needs no new input.
    character->setEnabled(false);
    player->GetComponent<CharacterMotor>()->setEnabled(false);
    // Put somewhere else while off, the way a dismount does.
    player->transform()->setPosition({5, 0.05f, -5});
    Seconds(1);
    EXPECT_NEAR(Position().x, 5, 1e-4f);
    EXPECT_NEAR(Position().z, -5, 1e-4f);
    player->GetComponent<CharacterMotor>()->setEnabled(true);
    character->setEnabled(true);
    Seconds(1);
    EXPECT_GT(Position().z, -5 + 1.0f);
    EXPECT_NEAR(Position().x, 5, 0.01f);
}

TEST_F(CharacterTest, PlayerTaggedTriggerSeesItEnterAndLeave) {
    GameObject* zone = Box("zone", {0, 1, 5}, {3, 2, 2});
    // As a plain box this would stop the character just as the wall does in the earlier test; as a
    // trigger it reports the character and lets it through.
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* log = zone->AddComponent<PlayerZone>();
    character->input.move = {0, 1};
    // The wait relies on the walking speed: after 2.5 seconds the character must be touching the
    // zone, and after 5 it must have left. A change to walkSpeed may need new times. The count
    // staying at 1 shows that entering is reported once and not per step.
    Seconds(2.5f);  // into the zone (z 4..6)
    EXPECT_EQ(log->entered, 1);
    EXPECT_EQ(log->exited, 0);
    EXPECT_GT(Position().z, 3.5f) << "a trigger does not block the walk";
    Seconds(2.5f);
    EXPECT_EQ(log->entered, 1);
    EXPECT_EQ(log->exited, 1);
}

TEST_F(CharacterTest, KeysMoveItAndTheAnimatorGetsTheSpeed) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Speed", AnimatorParameterType::Float);
    auto* animator = player->AddComponent<Animator>();
    animator->setController(controller);
    character->animator = animator;
    character->useKeyboard = true;
    auto& keys = world.GetSystem<InputSystem>();
    // One key-down event holds for the full second, until the key-up is queued. The camera was not
    // turned, so D means +x.
    keys.QueueKeyDown(KeyCode::D);
    Seconds(1);
    EXPECT_GT(Position().x, 1.0f);
    EXPECT_NEAR(Position().z, 0, 0.01f);
    EXPECT_NEAR(animator->GetFloat("Speed"), character->walkSpeed, 0.05f);
    keys.QueueKeyUp(KeyCode::D);
    Seconds(1);
    EXPECT_NEAR(animator->GetFloat("Speed"), 0, 1e-3f);
}

TEST_F(CharacterTest, NonFiniteInputIsIgnored) {
    // One bad component is enough to drop the whole input: the valid 1 on the other axis must not
    // move the character along z either.
    character->input.move = {std::nanf(""), 1};
    Seconds(0.5f);
    EXPECT_NEAR(Position().x, 0, 1e-4f);
    EXPECT_NEAR(Position().z, 0, 1e-4f);
    const Vector3 before = Position();
    // The motor is called directly here, with no world step in between, so the position must be
    // exactly the same as before.
    character->motor()->Move({std::numeric_limits<float>::infinity(), 0, 0});
    EXPECT_EQ(Position(), before);
}

}  // namespace
