// The humanoid bone list and the animator's bone map.
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core/core.h"

using namespace engine;

namespace {

// Checks the bone list as a two-way table between index and name, then uses those names to map a
// small template skeleton onto an Animator. The map is filled before the template is instantiated,
// so the later tests can see that each copy resolves bones to its own transforms. LastBone plays
// two parts: it marks the end of the list and is the answer for a name that isn't found. Bone
// lookups on an Animator give null, not an error, when there is nothing to return.
TEST(HumanBones, FixedOrderAndNamesThatReadBack) {
    struct Case {
        HumanBodyBones bone;
        int index;
        const char* name;
    };
    const Case cases[] = {
        {HumanBodyBones::Hips, 0, "Hips"},           {HumanBodyBones::RightUpperLeg, 2, "RightUpperLeg"},
        {HumanBodyBones::RightFoot, 6, "RightFoot"}, {HumanBodyBones::Spine, 7, "Spine"},
        {HumanBodyBones::Head, 10, "Head"},          {HumanBodyBones::LeftUpperArm, 13, "LeftUpperArm"},
        {HumanBodyBones::RightHand, 18, "RightHand"}, {HumanBodyBones::Jaw, 23, "Jaw"},
        {HumanBodyBones::RightLittleDistal, 53, "RightLittleDistal"},
        {HumanBodyBones::UpperChest, 54, "UpperChest"},
    };
    for (const Case& c : cases) {
        // The numeric values are checked as well as the names, since inserting a bone in the
        // middle would shift the ones after it.
        EXPECT_EQ(static_cast<int>(c.bone), c.index) << c.name;
        EXPECT_EQ(HumanBoneName(c.bone), c.name);
    }
    EXPECT_EQ(kHumanBoneCount, 55);
    // A round trip through each name also shows that no two bones share one, because the second
    // would read back as the first.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBodyBones>(i);
        EXPECT_EQ(HumanBoneFromName(HumanBoneName(bone)), bone) << i;
    }
    EXPECT_EQ(HumanBoneName(HumanBodyBones::LastBone), "");
    EXPECT_EQ(HumanBoneFromName("Tail"), HumanBodyBones::LastBone);
}

struct HumanoidTest : ::testing::Test {
    World world;
    // A template skeleton: Rider > Hips > Spine > Head, and a prop that is no bone.
    GameObject* rider = world.CreateTemplate("Rider");
    Transform* hips = world.CreateGameObject("Hips", rider->transform())->transform();
    Transform* spine = world.CreateGameObject("Spine", hips)->transform();
    Transform* head = world.CreateGameObject("Head", spine)->transform();
    Transform* prop = world.CreateGameObject("Helmet", head)->transform();
    Animator* animator = rider->AddComponent<Animator>();
};

TEST_F(HumanoidTest, UnmappedBonesTheEndMarkerAndStrayValuesReadNull) {
    // Four transforms lie below Rider, but Helmet is not a bone name, so three are mapped.
    EXPECT_EQ(animator->humanoid().MapByBoneNames(rider->transform()), 3);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), hips);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), head);
    EXPECT_TRUE(animator->isHuman());
    // A real but unmapped bone, the end marker, and values below and above the range. The last two
    // need a range check before the map is indexed.
    for (HumanBodyBones stray : {HumanBodyBones::LeftFoot, HumanBodyBones::LastBone, static_cast<HumanBodyBones>(-1),
                                 static_cast<HumanBodyBones>(400)})
        EXPECT_EQ(animator->GetBoneTransform(stray), nullptr) << static_cast<int>(stray);

    LogCapture log;
    EXPECT_FALSE(animator->humanoid().Set(HumanBodyBones::LastBone, prop));
    EXPECT_TRUE(log.Contains("is not a bone", LogLevel::Warning));
    // Null is a valid value that clears the entry, so Set succeeds. Spine and Head are still
    // mapped, yet without Hips the animator no longer counts as human.
    EXPECT_TRUE(animator->humanoid().Set(HumanBodyBones::Hips, nullptr));
    EXPECT_FALSE(animator->isHuman());
}

TEST_F(HumanoidTest, ACopyMapsItsOwnBonesAndADestroyedBoneReadsNull) {
    animator->humanoid().MapByBoneNames(rider->transform());
    GameObject* copy = world.Instantiate(rider, Vector3(1, 0, 0), Quaternion::identity());
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    Transform* copyHead = copied->GetBoneTransform(HumanBodyBones::Head);
    // Asserted, because the lines below dereference the pointer.
    ASSERT_NE(copyHead, nullptr);
    EXPECT_NE(copyHead, head);
    EXPECT_TRUE(copyHead->IsChildOf(copy->transform()));

    world.Destroy(copyHead->gameObject());
    // The step lets the destruction take effect. After it the map must answer null and not hand
    // out a stale pointer, while the template's own entry is unaffected.
    world.Step(0.02f);
    EXPECT_EQ(copied->GetBoneTransform(HumanBodyBones::Head), nullptr);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), head);
}

TEST_F(HumanoidTest, BoneTracksPlayThroughTheMap) {
    auto clip = std::make_shared<AnimationClip>("nod");
    // The track names a bone and not a path, so it can find Head only through the map. The curve
    // is constant, so one frame is enough to see the result even though the first evaluation shows
    // just the start pose.
    clip->AddBoneTrack(HumanBodyBones::Head, ClipProperty::LocalEulerAngles).x = AnimationCurve::Constant(0, 1, 30);
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Nod", clip);
    animator->humanoid().MapByBoneNames(rider->transform());
    // Controller and map are both set on the template before copying, and the instance has to
    // arrive with the two of them ready to play.
    animator->setController(c);
    GameObject* live = world.Instantiate(rider);
    world.Step(0.02f);
    Transform* liveHead = live->GetComponent<Animator>()->GetBoneTransform(HumanBodyBones::Head);
    EXPECT_NEAR(Quaternion::Angle(liveHead->localRotation(), Quaternion::Euler(30, 0, 0)), 0, 0.01f);
    EXPECT_EQ(head->localRotation(), Quaternion::identity());  // the template is never played
}

}  // namespace
