// Virtual cameras: which one is live, how they follow, aim and shake, and how the brain shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/camera.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_brain.h"
#include "engine/packages/virtual_camera_noise.h"
#include "engine/packages/virtual_camera_system.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// gtest builds a new fixture for each test, so cameras made in one test never compete with those
// of another.
struct VirtualCameraTest : ::testing::Test {
    World world;

    VirtualCamera* MakeCamera(const char* name, int priority) {
        GameObject* go = world.CreateGameObject(name);
        auto* cam = go->AddComponent<VirtualCamera>();
        cam->priority = priority;
        return cam;
    }
    Transform* MakeTarget(const char* name, Vector3 position) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->setPosition(position);
        return go->transform();
    }
    // Asks the system directly, with no step first, so tests that use it also require the choice
    // to be current right after a camera is created, prioritized or disabled.
    VirtualCamera* Live() { return world.GetSystem<VirtualCameraSystem>().LiveCamera(); }
};

// ---- live camera -------------------------------------------------------------------------------

TEST_F(VirtualCameraTest, LiveIsHighestPriorityThenLatestActivation) {
    struct Case {
        const char* what;
        int priorities[3];
        std::vector<int> activationOrder;  // indices switched off and on again, in order
        std::vector<int> off;              // indices left off
        int live;                          // -1: none
    };
    const Case cases[] = {
        {"highest priority wins", {5, 20, 10}, {}, {}, 1},
        {"tie: created last wins", {10, 10, 10}, {}, {}, 2},
        {"tie: re-activated wins", {10, 10, 10}, {0}, {}, 0},
        {"re-activation does not beat priority", {10, 20, 10}, {0}, {}, 1},
        {"an inactive camera never competes", {10, 20, 10}, {}, {1}, 2},
        {"none active", {1, 2, 3}, {}, {0, 1, 2}, -1},
    };
    for (const Case& c : cases) {
        // Cameras of an earlier case would compete in a shared world. Creating them in index order
        // also gives the starting activation order 0, 1, 2, which is why the untouched tie expects
        // index 2.
        World w;
        VirtualCamera* cams[3];
        for (int i = 0; i < 3; ++i) {
            cams[i] = w.CreateGameObject("cam")->AddComponent<VirtualCamera>();
            cams[i]->priority = c.priorities[i];
        }
        for (int i : c.activationOrder) {
            // Going off and on again makes a camera the latest activated. With three priorities of
            // 10 and {0}, the order becomes 1, 2, 0 and camera 0 wins the tie; with priorities 10,
            // 20, 10 the same move changes nothing.
            cams[i]->gameObject()->SetActive(false);
            cams[i]->gameObject()->SetActive(true);
        }
        for (int i : c.off) cams[i]->gameObject()->SetActive(false);
        VirtualCamera* expected = c.live < 0 ? nullptr : cams[c.live];
        EXPECT_EQ(w.GetSystem<VirtualCameraSystem>().LiveCamera(), expected) << c.what;
        if (expected) {
            EXPECT_TRUE(expected->isLive()) << c.what;
        }
    }
}

// Both cameras share priority 10, so only recency separates them. The last part disables the
// component and leaves its game object active, which must be enough to take the camera out of the
// running.
TEST_F(VirtualCameraTest, PrioritizeWinsTiesAndDisabledComponentDropsOut) {
    VirtualCamera* a = MakeCamera("a", 10);
    VirtualCamera* b = MakeCamera("b", 10);
    EXPECT_EQ(Live(), b);
    a->Prioritize();
    EXPECT_EQ(Live(), a);
    a->setEnabled(false);
    EXPECT_EQ(Live(), b);
}

// ---- follow and aim ----------------------------------------------------------------------------

TEST_F(VirtualCameraTest, RigidFollowPlacesOffsetInTheBindingFrame) {
    // Target turned 90 degrees right and pitched 30 degrees nose down.
    const Quaternion targetRotation = Quaternion::Euler(30.0f, 90.0f, 0.0f);
    const Vector3 offset{0.0f, 2.0f, -6.0f};
    struct Case {
        FollowBinding binding;
        Vector3 expected;
    };
    // World adds the offset as it stands: (10, 0, 0) + (0, 2, -6). LockToTargetWithWorldUp keeps
    // only the 90 degree turn, which carries -6 on z over to -6 on x and leaves the height of 2
    // alone. LockToTarget applies the pitch as well.
    const Case cases[] = {
        {FollowBinding::World, Vector3{10, 2, -6}},
        {FollowBinding::LockToTargetWithWorldUp, Vector3{10 - 6, 2, 0}},
        {FollowBinding::LockToTarget, Vector3{10, 0, 0} + targetRotation * offset},
    };
    for (const Case& c : cases) {
        World w;
        Transform* target = w.CreateGameObject("target")->transform();
        target->SetPositionAndRotation({10, 0, 0}, targetRotation);
        auto* cam = w.CreateGameObject("cam")->AddComponent<VirtualCamera>();
        cam->binding = c.binding;
        cam->followOffset = offset;
        // Without damping the position after one step is the goal itself, so the check measures
        // the binding and no lag.
        cam->followDamping = Vector3::zero();
        cam->setFollow(target);
        w.Step(kFrame);
        ExpectNear(cam->transform()->position(), c.expected, 1e-4f, "binding");
    }
}

// After the damping time 1% of the distance may remain: 10 - 0.1 = 9.9. To get that at any step
// length, each step has to keep 0.01^dt of the gap, about 0.858 at 1/30 s, and 0.858 to the 30th
// is 0.01. A fixed fraction per step would pass at one rate and miss at the other.
TEST_F(VirtualCameraTest, DampingClosesNinetyNinePercentInItsTimeAtAnyFrameRate) {
    for (float dt : {1.0f / 30.0f, 1.0f / 120.0f}) {
        World w;
        Transform* target = w.CreateGameObject("target")->transform();
        auto* cam = w.CreateGameObject("cam")->AddComponent<VirtualCamera>();
        cam->binding = FollowBinding::World;
        cam->followOffset = Vector3::zero();
        cam->followDamping = {1.0f, 1.0f, 0.0f};  // z rigid
        cam->setFollow(target);
        w.Step(dt);  // the first update jumps to the goal
        ExpectNear(cam->transform()->position(), Vector3::zero(), 1e-5f, "first update snaps");

        target->setPosition({10, 10, 10});
        // Rounded, because 1 / dt in floats can land just under a whole number and a plain cast
        // would then drop a step. Both rates cover one second: 30 steps or 120.
        const int steps = static_cast<int>(std::lround(1.0f / dt));
        for (int i = 0; i < steps; ++i) w.Step(dt);
        const Vector3 p = cam->transform()->position();
        EXPECT_NEAR(p.x, 9.9f, 0.01f) << "dt " << dt;
        EXPECT_NEAR(p.y, 9.9f, 0.01f) << "dt " << dt;
        EXPECT_FLOAT_EQ(p.z, 10.0f) << "rigid axis";
    }
}

TEST_F(VirtualCameraTest, LooksAtTargetWithOffsetAndKeepsRotationWithoutOne) {
    Transform* target = MakeTarget("target", {0, 0, 10});
    VirtualCamera* cam = MakeCamera("cam", 10);
    cam->setLookAt(target);
    // The target is not rotated, so the aim point is (0, 0, 20) and the camera at the origin has
    // to look straight along +z.
    cam->lookAtOffset = {0, 0, 10};  // aim 10 m further along the target's forward
    world.Step(kFrame);
    ExpectNear(cam->transform()->forward(), Vector3::forward(), 1e-4f, "aims at the offset point");

    cam->setLookAt(nullptr);
    cam->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    // With no look-at target the step must leave the rotation alone, so the 45 degrees set by hand
    // survive it.
    world.Step(kFrame);
    EXPECT_NEAR(Quaternion::Angle(cam->transform()->rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, DestroyedTargetLeavesTheCameraWhereItWas) {
    Transform* target = MakeTarget("target", {3, 0, 0});
    VirtualCamera* cam = MakeCamera("cam", 10);
    cam->followDamping = Vector3::zero();
    cam->setFollow(target);
    world.Step(kFrame);
    // Recorded and not computed, because the test leaves followOffset at its default.
    const Vector3 before = cam->transform()->position();
    world.Destroy(target->gameObject());
    world.Step(kFrame);
    world.Step(kFrame);
    // The camera must report null here and not a pointer to the destroyed transform. Having no
    // goal, it must also not drift back toward the origin.
    EXPECT_EQ(cam->follow(), nullptr);
    ExpectNear(cam->transform()->position(), before, 1e-6f, "stays");
}

// ---- noise -------------------------------------------------------------------------------------

TEST_F(VirtualCameraTest, NoiseShakesTheStateNotTheTransformAndScalesWithItsGains) {
    VirtualCamera* cam = MakeCamera("cam", 10);
    auto* noise = cam->gameObject()->AddComponent<VirtualCameraNoise>();
    EXPECT_EQ(cam->GetNoise(), noise);
    // Half a metre per axis; with the gain of 2 set later, the shake on an axis may reach 1.0,
    // which is the bound checked in the loop.
    noise->profile.positionAmplitude = {0.5f, 0.5f, 0.5f};

    noise->amplitudeGain = 0.0f;
    world.Step(kFrame);
    ExpectNear(cam->state().position, cam->transform()->position(), 1e-6f, "gain 0 is still");

    noise->amplitudeGain = 2.0f;
    float largest = 0.0f;
    // Two seconds of frames. A single sample may fall near zero, so the largest shake of the run
    // is what shows that the noise moves anything.
    for (int i = 0; i < 120; ++i) {
        world.Step(kFrame);
        // The state is the shaken view and the transform is the rig under it, so their difference
        // is the noise alone. The rig is compared exactly: noise written into it would build up
        // frame after frame.
        const Vector3 shake = cam->state().position - cam->transform()->position();
        largest = std::max(largest, shake.magnitude());
        EXPECT_EQ(cam->transform()->position(), Vector3::zero()) << "the rig stays clean";
        EXPECT_LE(std::fabs(shake.x), 1.0f + 1e-5f) << "within amplitude x gain";
    }
    EXPECT_GT(largest, 0.05f);

    // A frequency gain of zero stops the noise clock, so its time must stay exactly equal across a
    // step.
    noise->frequencyGain = 0.0f;
    const float frozenAt = noise->noiseTime();
    world.Step(kFrame);
    EXPECT_EQ(noise->noiseTime(), frozenAt);

    EXPECT_EQ(MakeCamera("plain", 1)->GetNoise(), nullptr);
}

// ---- brain -------------------------------------------------------------------------------------

struct BrainTest : VirtualCameraTest {
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    // The brain sits on the same object as the real camera, and that camera's transform and field
    // of view are what the tests read.
    void SetUp() override {
        GameObject* go = world.CreateGameObject("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    // Each camera gets priority 10, so the one placed last wins the tie and goes live without any
    // further call.
    VirtualCamera* Placed(const char* name, Vector3 at, float fov) {
        VirtualCamera* cam = MakeCamera(name, 10);
        cam->transform()->setPosition(at);
        cam->lens.fieldOfView = fov;
        return cam;
    }
};

TEST_F(BrainTest, CutsToTheFirstCameraThenBlendsWithoutAJump) {
    VirtualCamera* a = Placed("a", {0, 0, 0}, 60);
    // The first live camera has no earlier view to blend from, so it must be shown at once.
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(camera->transform()->position(), Vector3::zero());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    brain->defaultBlend = 0.5f;
    // The camera being left is switched off before the blend begins, so the blend has to start
    // from the view last shown and cannot depend on the old camera staying active.
    a->gameObject()->SetActive(false);
    VirtualCamera* b = Placed("b", {10, 0, 0}, 80);
    // One frame into the half second is t = 0.033, eased to about 0.0033. That puts x near 0.03
    // and the field of view near 60.07, well inside the limits below.
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_LT(camera->transform()->position().x, 0.1f) << "starts from the old view";
    EXPECT_LT(camera->fieldOfView, 60.5f);

    // The new camera moves during the blend: the view goes with it.
    b->transform()->setPosition({10, 0, 20});
    world.Step(0.25f);
    // Here t = 0.2667 / 0.5 = 0.533, which eases to about 0.55, so x is near 5.5 and the field of
    // view near 71.
    const float w = Mathf::SmoothStep(0.0f, 1.0f, (kFrame + 0.25f) / 0.5f);  // eased, about half
    EXPECT_NEAR(camera->transform()->position().x, 10.0f * w, 1e-3f);
    // The move along z arrives in full while x is still blending. This fits a start offset from b
    // of (-10, 0, 0) that fades out: x = 10 - 10 * (1 - w), and z has no offset to fade.
    EXPECT_NEAR(camera->transform()->position().z, 20.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f + 20.0f * w, 1e-3f);

    // The blend has now run for about 0.517 s, past its 0.5 s, so it must have ended exactly on
    // the new camera.
    world.Step(0.25f);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(camera->transform()->position(), {10, 0, 20}, 1e-4f, "arrived");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);

    // Lens changes on the live camera reach the real camera in the same frame.
    b->lens.fieldOfView = 72;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 72.0f);
}

TEST_F(BrainTest, ZeroBlendCutsAndLosingEveryCameraKeepsTheLastView) {
    brain->defaultBlend = 0.0f;
    VirtualCamera* a = Placed("a", {1, 2, 3}, 50);
    world.Step(kFrame);
    VirtualCamera* b = Placed("b", {7, 0, 0}, 90);
    world.Step(kFrame);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(camera->transform()->position(), Vector3(7, 0, 0));

    // With both cameras gone there is no view to copy. The real camera must hold b's position and
    // lens and not fall back to defaults.
    world.Destroy(a->gameObject());
    world.Destroy(b->gameObject());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    EXPECT_EQ(camera->transform()->position(), Vector3(7, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90.0f);
}

}  // namespace
