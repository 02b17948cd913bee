// The animation pass allocates nothing once its animators and rigs are bound: a frame's work
// is plain arithmetic on buffers sized at bind time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/anim.h"
#include "engine/core/core.h"

#include "tests/support/allocation_counter.h"

using alloc_count::g_allocations;
using alloc_count::g_counting;

using namespace engine;

namespace {

// Builds an animated arm with a rig on top, warms it up, then counts heap allocations over 120
// frames through a global counter that is switched on just for that stretch. Setup, binding and
// the test's own checks stay outside the counted part. The frames are kept busy on purpose: the
// target moves and a cross-fade starts, so the zero covers blending and solving as well as holding
// a pose.
TEST(AnimAllocation, ASteadyFrameOfAnimatorsAndRigsAllocatesNothing) {
    if (!alloc_count::kCountingAllocations) GTEST_SKIP() << "allocations are counted without the address sanitizer";
    World world;
    // A three-bone arm, animated on two layers and then constrained by every kind of constraint.
    Transform* root = world.CreateGameObject("Root")->transform();
    Transform* shoulder = world.CreateGameObject("Shoulder", root)->transform();
    Transform* elbow = world.CreateGameObject("Elbow", shoulder)->transform();
    Transform* hand = world.CreateGameObject("Hand", elbow)->transform();
    elbow->setLocalPosition({0, -0.3f, 0});
    hand->setLocalPosition({0, -0.3f, 0});
    Transform* target = world.CreateGameObject("Target")->transform();
    // About 0.49 from the shoulder's rest position, within the arm's length of 0.6, so the IK has
    // a real bend to solve.
    target->setPosition({0.2f, -0.4f, 0.2f});

    auto wave = std::make_shared<AnimationClip>("wave");
    wave->AddTrack("Shoulder", ClipProperty::LocalEulerAngles).z = OscillationCurve(20, 1);
    auto bob = std::make_shared<AnimationClip>("bob");
    // The empty path addresses the animator's own object, here Root.
    bob->AddTrack("", ClipProperty::LocalPosition).y = OscillationCurve(0.05f, 0.5f);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("go", AnimatorParameterType::Trigger);
    AnimatorLayer& base = controller->AddLayer("Base");
    base.AddState("Idle", wave);
    base.AddState("Bob", bob);
    // Starts from any state once "go" is set. The fade of 0.2 is over well within the 2 seconds of
    // counted frames, so both the blend and the settled state are measured.
    base.AddTransition("", "Bob", 0.2f).conditions.push_back({"go", AnimatorConditionMode::If, 0});
    controller->AddLayer("Upper", 0.5f).AddState("Bob", bob);
    auto* animator = root->gameObject()->AddComponent<Animator>();
    animator->setController(controller);

    GameObject* rigObject = world.CreateGameObject("Rig");
    rigObject->AddComponent<Rig>();
    auto* parent = world.CreateGameObject("P", rigObject->transform())->AddComponent<MultiParentConstraint>();
    parent->data.constrainedObject = shoulder;
    parent->data.sources = {{root, 1}};
    auto* rot = world.CreateGameObject("R", rigObject->transform())->AddComponent<MultiRotationConstraint>();
    rot->data.constrainedObject = hand;
    rot->data.sources = {{target, 1}};
    auto* ik = world.CreateGameObject("IK", rigObject->transform())->AddComponent<TwoBoneIKConstraint>();
    // No hint is given, so the solver also has to manage without one.
    ik->data = {shoulder, elbow, hand, target, nullptr};
    auto* aim = world.CreateGameObject("A", rigObject->transform())->AddComponent<MultiAimConstraint>();
    // The hand is now driven by three constraints of one rig, each working on what the earlier
    // ones left.
    aim->data.constrainedObject = hand;
    aim->data.sources = {{target, 1}};
    aim->data.worldUpType = AimWorldUp::SceneUp;

    AnimSystem& system = world.GetSystem<AnimSystem>();
    for (int i = 0; i < 5; ++i) system.Evaluate(1.0f / 60);  // binds, sizes buffers, measures offsets
    // Set before counting begins, so that the call itself is not measured but the transition it
    // causes is.
    animator->SetTrigger("go");                                // a cross-fade during the counted frames

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 120; ++i) {
        // A small move each frame keeps the constraints from meeting the same input twice.
        target->setPosition({0.2f, -0.4f + 0.001f * static_cast<float>(i), 0.2f});
        system.Evaluate(1.0f / 60);
    }
    // Switched off before the checks, since the test macros may allocate themselves.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Confirms that the transition happened; otherwise the zero could come from frames that did
    // less than intended.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Bob");
}

}  // namespace
