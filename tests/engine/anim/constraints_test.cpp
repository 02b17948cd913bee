// Rig constraints: multi-parent, multi-rotation, multi-aim and two-bone IK, their weights, the
// rig's evaluation order and the frame pass.
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core/core.h"

using namespace engine;

namespace {

// Places transforms by world position, lets the animation system evaluate constraints on them, and
// compares the resulting world poses with hand-computed ones. Most tests evaluate the system
// directly, which leaves out the rest of the frame; one uses a full Step to check the order
// against LateUpdate. A constraint blends from the pose the object had without it, so several
// tests evaluate repeatedly or drop the weight to 0 to show that this base pose survives. The leg
// tests extend the common fixture with a bone chain and later put its constraint under a Rig.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what = "") {
    EXPECT_NEAR(Vector3::Distance(a, b), 0, tol) << what << " (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                 << b.x << ", " << b.y << ", " << b.z << ")";
}

struct ConstraintTest : ::testing::Test {
    World world;
    // `pos` is a world position even with a parent, because it is set after parenting. That lets a
    // chain be written down in plain world coordinates.
    Transform* Make(const char* name, Vector3 pos, Transform* parent = nullptr) {
        Transform* t = world.CreateGameObject(name, parent)->transform();
        t->setPosition(pos);
        return t;
    }
    // Runs the animation system alone, so no Update or LateUpdate takes place in between.
    void Evaluate(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.GetSystem<AnimSystem>().Evaluate(0.02f);
    }
};

TEST_F(ConstraintTest, MultiParentCarriesTheObjectLikeAChildAndBlendsWithoutCreeping) {
    Transform* source = Make("Source", {0, 0, 0});
    Transform* obj = Make("Obj", {0, 1, 0});
    auto* c = world.CreateGameObject("C")->AddComponent<MultiParentConstraint>();
    c->data.constrainedObject = obj;
    c->data.sources = {{source, 1}};
    Evaluate();  // measures the offset (0, 1, 0)

    // The measured offset (0, 1, 0) turned by 90 degrees about z becomes (-1, 0, 0), so the object
    // belongs at (5, 0, 0) + (-1, 0, 0) = (4, 0, 0).
    source->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 0, 90));
    Evaluate();
    ExpectNear(obj->position(), {4, 0, 0}, 1e-4f, "offset turned with the source");
    EXPECT_NEAR(Quaternion::Angle(obj->rotation(), Quaternion::Euler(0, 0, 90)), 0, 0.01f);

    c->setWeight(0.5f);
    // Half way from the base (0, 1, 0) to the goal (4, 0, 0) is (2, 0.5, 0). Blending from the
    // last output instead of the base would have crept to the goal within these 50 frames.
    Evaluate(50);  // half way to the goal every frame, not a little more each frame
    ExpectNear(obj->position(), {2, 0.5f, 0}, 1e-4f, "half weight");
    EXPECT_NEAR(Quaternion::Angle(obj->rotation(), Quaternion::Euler(0, 0, 45)), 0, 0.01f);

    c->setWeight(0);
    Evaluate();
    ExpectNear(obj->position(), {0, 1, 0}, 1e-5f, "weight 0 gives the unconstrained pose back");

    c->setWeight(1);
    // The goal is still (4, 0, 0). With x and z switched off, those keep the base value 0, and y
    // takes the goal's 0.
    c->data.constrainedPositionAxes = {false, true, false};
    Evaluate();
    ExpectNear(obj->position(), {0, 0, 0}, 1e-4f, "only y follows");

    // The position no longer matches what the constraint last wrote, so it is taken as a new base.
    // The offset is not measured again: y still goes to 0, while z keeps the new 3.
    obj->setPosition({0, 3, 3});  // someone else moves it: that is the new base
    Evaluate();
    ExpectNear(obj->position(), {0, 0, 3}, 1e-4f, "new base");
}

TEST_F(ConstraintTest, MultiParentWithoutOffsetTakesTheWeightedSources) {
    Transform* a = Make("A", {0, 0, 0});
    Transform* b = Make("B", {4, 0, 0});
    b->setRotation(Quaternion::Euler(0, 90, 0));
    Transform* obj = Make("Obj", {9, 9, 9});
    auto* c = world.CreateGameObject("C")->AddComponent<MultiParentConstraint>();
    c->data.constrainedObject = obj;
    c->data.maintainPositionOffset = c->data.maintainRotationOffset = false;
    // Weights count by their share of the sum: x = (3 * 0 + 1 * 4) / 4 = 1, and the rotation goes
    // about a quarter of the way to 90 degrees.
    c->data.sources = {{a, 3}, {b, 1}};
    Evaluate();
    ExpectNear(obj->position(), {1, 0, 0}, 1e-4f);
    // A normalised blend of quaternions: within a degree of the quarter-way slerp.
    EXPECT_NEAR(Quaternion::Angle(obj->rotation(), Quaternion::identity()), 22.5f, 1.0f);
}

TEST_F(ConstraintTest, MultiRotationTurnsByTheSourcesThenByItsOffset) {
    Transform* source = Make("Source", {0, 0, 0});
    Transform* obj = Make("Obj", {1, 2, 3});
    auto* c = world.CreateGameObject("C")->AddComponent<MultiRotationConstraint>();
    c->data.constrainedObject = obj;
    c->data.sources = {{source, 1}};
    // The offset is applied in the source's turned frame, which is why it stands on the right of
    // the product below. Swapping the factors would give another rotation.
    c->data.offset = {10, 0, 0};
    source->setRotation(Quaternion::Euler(0, 40, 0));
    Evaluate();
    EXPECT_NEAR(Quaternion::Angle(obj->rotation(), Quaternion::Euler(0, 40, 0) * Quaternion::Euler(10, 0, 0)), 0,
                0.01f);
    ExpectNear(obj->position(), {1, 2, 3}, 1e-6f, "rotation only");

    // With x and z switched off, the 10 degrees from the offset drop out and the 40 about y
    // remain.
    c->data.constrainedAxes = {false, true, false};
    Evaluate();
    EXPECT_NEAR(Quaternion::Angle(obj->rotation(), Quaternion::Euler(0, 40, 0)), 0, 0.01f);
}

TEST_F(ConstraintTest, MultiAimPointsTheAimAxisWithinItsLimitAndRollsToWorldUp) {
    Transform* head = Make("Head", {0, 0, 0});
    Transform* target = Make("Target", {0, 0, 0});
    auto* c = world.CreateGameObject("C")->AddComponent<MultiAimConstraint>();
    c->data.constrainedObject = head;
    c->data.sources = {{target, 1}};
    struct Case {
        Vector3 target;
        float maxAngle;
        Vector3 forward;
    };
    // Each component of a unit vector at 45 degrees between two axes.
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{5, 0, 0}, 180, {1, 0, 0}},
        {{0, 3, 3}, 180, {0, s, s}},
        {{5, 0, 0}, 45, {s, 0, s}},       // clamped at 45 degrees from the unconstrained aim
        {{0, 0, -2}, 180, {0, 0, -1}},    // straight behind
    };
    // The head is not reset between cases. The third case therefore also shows that the 45 degree
    // limit is measured from the base aim along +z and not from where the second case left the
    // head. Straight behind is the case where the shortest turn has no unique axis.
    for (const Case& k : cases) {
        target->setPosition(k.target);
        c->data.maxAngle = k.maxAngle;
        Evaluate();
        ExpectNear(head->forward(), k.forward, 1e-3f, "aim");
    }

    // Setting the rotation by hand makes the rolled pose the new base. Aiming by the shortest turn
    // would carry that roll along; SceneUp has to take it out.
    head->setRotation(Quaternion::Euler(0, 0, 60));  // a rolled head aimed forward at a target to the side
    target->setPosition({5, 0, 0});
    c->data.maxAngle = 180;
    c->data.worldUpType = AimWorldUp::SceneUp;
    Evaluate();
    ExpectNear(head->forward(), {1, 0, 0}, 1e-3f, "aim with up");
    ExpectNear(head->up(), {0, 1, 0}, 1e-3f, "rolled upright");
}

struct Leg {
    Transform* hip;
    Transform* knee;
    Transform* foot;
};

// The bones are created parent first, as each initialiser uses the one before. The target starts
// exactly at the foot, so the hanging leg already satisfies it.
struct IkTest : ConstraintTest {
    // A leg hanging straight down: 0.5 m thigh, 0.5 m shin, knee hint in front.
    Transform* pelvis = Make("Pelvis", {0, 1, 0});
    Transform* hip = Make("Hip", {0, 1, 0}, pelvis);
    Transform* knee = Make("Knee", {0, 0.5f, 0}, hip);
    Transform* foot = Make("Foot", {0, 0, 0}, knee);
    Transform* target = Make("Target", {0, 0, 0});
    Transform* hint = Make("Hint", {0, 0.5f, 1});
    TwoBoneIKConstraint* ik = nullptr;
    void SetUp() override {
        ik = world.CreateGameObject("LegIK")->AddComponent<TwoBoneIKConstraint>();
        // Root, middle and tip bones, then target and hint. The constraint belongs to no Rig here,
        // so it runs on its own.
        ik->data = {hip, knee, foot, target, hint};
    }
};

TEST_F(IkTest, TheFootReachesTheTargetWithTheKneeTowardTheHint) {
    struct Case {
        Vector3 target;
        Vector3 hint;
        bool reachable;
    };
    const Case cases[] = {
        {{0, 0.3f, 0.2f}, {0, 0.5f, 1}, true},
        {{0.3f, 0.6f, 0.1f}, {0, 0.5f, 1}, true},
        {{0.2f, 0.4f, -0.3f}, {0, 0.5f, -1}, true},  // knee bends backwards when the hint is behind
        {{0, 0.2f, 0}, {1, 0.5f, 0}, true},          // knee out to the side
        {{0, -2, 0}, {0, 0.5f, 1}, false},           // too far: the leg points at it, straight
        {{3, 1, 0}, {0, 0.5f, 1}, false},
    };
    // The hip sits at (0, 1, 0) and the leg is 1 long. The first target is sqrt(0.7 * 0.7 + 0.2 *
    // 0.2) = 0.73 away and in reach; the two marked false are 3 away.
    for (const Case& k : cases) {
        target->setPosition(k.target);
        hint->setPosition(k.hint);
        Evaluate();
        const Vector3 a = hip->position(), b = knee->position(), c = foot->position();
        // Solving may turn bones but not stretch them, so this holds for targets out of reach too.
        EXPECT_NEAR(Vector3::Distance(a, b), 0.5f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(b, c), 0.5f, 1e-4f);
        if (k.reachable) {
            ExpectNear(c, k.target, 1e-3f, "foot on target");
            const Vector3 dir = (k.target - a).normalized();
            // Taking out the part along the line from hip to target leaves the sideways bend. A
            // positive dot product puts the knee on the hint's side without asking for an exact
            // angle.
            const Vector3 kneeSide = Vector3::ProjectOnPlane(b - a, dir);
            const Vector3 hintSide = Vector3::ProjectOnPlane(k.hint - a, dir);
            EXPECT_GT(Vector3::Dot(kneeSide, hintSide), 0) << "knee toward the hint";
        } else {
            const Vector3 dir = (k.target - a).normalized();
            ExpectNear(c, a + dir * 1.0f, 2e-3f, "stretched toward it");
        }
    }
}

TEST_F(IkTest, TipTakesTheTargetRotationAndZeroWeightLeavesTheLegAlone) {
    target->SetPositionAndRotation({0, 0.3f, 0.2f}, Quaternion::Euler(30, 0, 0));
    Evaluate();
    EXPECT_NEAR(Quaternion::Angle(foot->rotation(), Quaternion::Euler(30, 0, 0)), 0, 0.05f);
    ik->data.targetRotationWeight = 0;
    // The earlier solve must leave no trace: at weight 0 the foot and its rotation return to the
    // hanging pose.
    ik->setWeight(0);
    Evaluate();
    ExpectNear(foot->position(), {0, 0, 0}, 1e-5f, "hanging again");
    EXPECT_EQ(foot->rotation(), Quaternion::identity());
}

TEST_F(IkTest, ARigSolvesInHierarchyOrderAndScalesByItsWeight) {
    // A hip constraint placed before the leg chain under one rig: the leg solves from the moved pelvis.
    Transform* hipTarget = Make("HipTarget", {0, 1.2f, 0});
    GameObject* rigObject = world.CreateGameObject("Rig");
    auto* hips = world.CreateGameObject("HipRig", rigObject->transform())->AddComponent<MultiParentConstraint>();
    hips->data.constrainedObject = pelvis;
    hips->data.sources = {{hipTarget, 1}};
    hips->data.maintainPositionOffset = false;
    // Moved in after HipRig, so it is the later sibling, and sibling order is solving order.
    ik->transform()->SetParent(rigObject->transform());  // the leg constraint was loose until now
    auto* rig = rigObject->AddComponent<Rig>();
    // Adding the Rig takes over the constraints below it, including the one that had been running
    // loose, so neither is solved twice.
    EXPECT_EQ(world.GetSystem<AnimSystem>().looseConstraintCount(), 0);
    ASSERT_EQ(rig->constraints().size(), 2u);
    EXPECT_EQ(rig->constraints()[0], hips);

    // The order shows in the reach: from the lowered hip at y = 0.8 the target is sqrt(0.64 +
    // 0.09) = 0.85 away, but from the old height it would be 1.04, beyond the leg's length of 1.
    hipTarget->setPosition({0, 0.8f, 0});
    target->setPosition({0, 0, 0.3f});
    Evaluate();
    ExpectNear(pelvis->position(), {0, 0.8f, 0}, 1e-4f, "hips first");
    ExpectNear(foot->position(), {0, 0, 0.3f}, 1e-3f, "then the leg");

    // The rig's weight scales its constraints' own weights, which are still 1, so 0 brings back
    // both base poses.
    rig->setWeight(0);
    Evaluate();
    ExpectNear(pelvis->position(), {0, 1, 0}, 1e-5f, "rig off");
    ExpectNear(foot->position(), {0, 0, 0}, 1e-5f, "rig off");
}

// Moves a target in LateUpdate: the constraint must see it in the same frame.
class LateMover : public Component {
public:
    // Must be set before the first step, since LateUpdate uses it unchecked.
    Transform* target = nullptr;
    Vector3 to;
    void LateUpdate() override { target->setPosition(to); }
};

TEST_F(IkTest, ConstraintsRunAfterLateUpdateInTheFrame) {
    auto* mover = world.CreateGameObject("Mover")->AddComponent<LateMover>();
    mover->target = target;
    mover->to = {0, 0.4f, 0.3f};
    // If constraints ran before LateUpdate, the foot would still be at the old target, the origin.
    world.Step(0.02f);
    ExpectNear(foot->position(), {0, 0.4f, 0.3f}, 1e-3f);
}

TEST_F(ConstraintTest, ACopiedRigDrivesTheCopysBones) {
    GameObject* tmpl = world.CreateTemplate("Figure");
    Transform* bone = world.CreateGameObject("Bone", tmpl->transform())->transform();
    Transform* goal = world.CreateGameObject("Goal", tmpl->transform())->transform();
    goal->setLocalPosition({0, 2, 0});
    GameObject* rigObject = world.CreateGameObject("Rig", tmpl->transform());
    rigObject->AddComponent<Rig>();
    auto* c = world.CreateGameObject("Follow", rigObject->transform())->AddComponent<MultiParentConstraint>();
    c->data.constrainedObject = bone;
    c->data.sources = {{goal, 1}};
    // Keeping the offset would hold the bone 2 below its goal, where it already is, and the test
    // could not tell whether the constraint ran.
    c->data.maintainPositionOffset = false;

    // Copying has to redirect the constrained object and the sources to the copied transforms.
    // Otherwise the copy's constraint would pull the template's bone up to y = 2.
    GameObject* copy = world.Instantiate(tmpl, Vector3(10, 0, 0), Quaternion::identity());
    Evaluate();
    Transform* copyBone = copy->transform()->Find("Bone");
    ASSERT_NE(copyBone, nullptr);
    ExpectNear(copyBone->position(), {10, 2, 0}, 1e-5f, "the copy follows its own goal");
    ExpectNear(bone->position(), {0, 0, 0}, 1e-6f, "the template is untouched");
}

}  // namespace
