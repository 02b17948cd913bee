// The kit's object maker and prefabs: an object made in one expression has exactly what it was
// given, a trigger zone reports what enters it (and does not stop it), and a person stands on
// the ground with its humanoid mapped and its arms down.
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/simulation.h"
#include "scenes/common/prefabs.h"
#include "scenes/common/scene_object.h"

using namespace engine;
namespace kit = scenes::kit;

namespace {

// Builds objects through the kit's calls and reads them back through the engine's own getters. The
// maker test needs just a World, since nothing in it has to move. The zone and person tests own a
// Simulation and step it before they measure, because trigger events and poses come from running
// frames. Tests that need a world make their own, so a lookup by name cannot meet another test's
// objects.
TEST(KitObjectTest, MakesTheWholeObjectInOneExpression) {
    World world;
    GameObject* parent = kit::Node(world, "Parent", nullptr, {10, 0, 0});
    const auto material = Material::Lit(Color::red(), "Red");
    GameObject* crate = kit::Make(world, "Crate", parent->transform())
                            .At({1, 2, 3}, Quaternion::Euler(0, 90, 0))
                            .Solid({1, 2, 3}, material)
                            .Body(15)
                            .Tag("Vehicle")
                            .Layer(8);
    EXPECT_EQ(crate->transform()->parent(), parent->transform());
    // At takes a position local to the parent, which stands off the origin to tell local from
    // world: 10 + 1 = 11 on x. The crate's own quarter turn does not shift it.
    EXPECT_EQ(crate->transform()->position(), Vector3(11, 2, 3));
    EXPECT_EQ(crate->tag(), "Vehicle");
    EXPECT_EQ(crate->layer(), 8);
    EXPECT_EQ(crate->GetComponent<MeshRenderer>()->sharedMaterial(), material);
    ASSERT_NE(crate->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->size(), Vector3(1, 2, 3));
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->mass(), 15);

    // Trigger acts on the collider added last, so the order of the chain decides: the box becomes
    // a trigger and the sphere stays solid.
    GameObject* ball = kit::Make(world, "Ball").SphereCollider(0.5f).BoxCollider({1, 1, 1}).Trigger();
    EXPECT_FALSE(ball->GetComponent<SphereCollider>()->isTrigger()) << "only the last collider";
    EXPECT_TRUE(ball->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(kit::Make(world, "Plain").Trigger().go()->GetComponent<Collider>(), nullptr)
        << "a trigger call without a collider adds none";

    // Covers the transform it is given as well as those below it, and replaces the crate's earlier
    // layer 8.
    kit::SetLayerBelow(parent->transform(), 5);
    EXPECT_EQ(parent->layer(), 5);
    EXPECT_EQ(crate->layer(), 5);
}

struct EntryCounter final : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST(KitPrefabTest, TriggerZoneReportsWhatPassesThrough) {
    Simulation sim;
    World& world = sim.world();
    // One unit high around y = 2, the zone fills 1.5 to 2.5, so a ball dropped from y = 5 starts
    // clear of it.
    GameObject* zone = kit::TriggerZone(world, {.name = "Pump", .centre = {0, 2, 0}, .size = {4, 1, 4},
                                                .marker = kit::ZoneMarker()});
    auto* counter = zone->AddComponent<EntryCounter>();
    EXPECT_NE(zone->GetComponent<MeshRenderer>(), nullptr) << "a marker was asked for";
    EXPECT_EQ(kit::TriggerZone(world, {.name = "Hidden"})->GetComponent<MeshRenderer>(), nullptr);

    // No floor is made, so the ball drops on below 0 after the zone. A solid zone would hold its
    // centre near 2.5 + 0.3 = 2.8, with no exit counted.
    GameObject* ball = kit::Make(world, "Ball").At({0, 5, 0}).SphereCollider(0.3f).Body(1);
    sim.Seconds(1.5);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_LT(ball->transform()->position().y, 0) << "fell straight through";
}

TEST(KitPrefabTest, PersonStandsOnTheGroundWithItsHumanoidMapped) {
    Simulation sim;
    World& world = sim.world();
    GameObject* street = kit::Node(world, "Street", nullptr, {5, 0, 5});
    const kit::PersonParts p = kit::Person(world, {.name = "Customer", .parent = street->transform(),
                                                   .position = {1, 0, 0}, .yawDegrees = 90,
                                                   .look = kit::TownsfolkLook(2), .tag = "Customer"});
    sim.Frames(3);
    ASSERT_NE(p.root, nullptr);
    EXPECT_EQ(p.root->tag(), "Customer");
    EXPECT_EQ(p.root->transform()->position(), Vector3(6, 0, 5));
    ASSERT_NE(p.animator, nullptr);
    EXPECT_TRUE(p.animator->isHuman());
    for (HumanBodyBones b : {HumanBodyBones::Hips, HumanBodyBones::Head, HumanBodyBones::LeftHand,
                             HumanBodyBones::RightFoot})
        EXPECT_EQ(p.animator->GetBoneTransform(b), kit::Bone(p.bones, b));

    // Starts at the largest float so that the first renderer replaces it; a person without
    // renderers would fail the check below.
    float lowest = std::numeric_limits<float>::max();
    for (MeshRenderer* r : p.root->GetComponentsInChildren<MeshRenderer>()) lowest = std::min(lowest, r->bounds().min().y);
    EXPECT_NEAR(lowest, 0, 0.02f) << "soles on the ground";
    // The left shoulder serves for both hands. Arms held straight out would leave the hands near
    // this height.
    const float shoulder = kit::Bone(p.bones, HumanBodyBones::LeftUpperArm)->position().y;
    EXPECT_LT(kit::Bone(p.bones, HumanBodyBones::LeftHand)->position().y, shoulder - 0.4f) << "arms hang down";
    EXPECT_LT(kit::Bone(p.bones, HumanBodyBones::RightHand)->position().y, shoulder - 0.4f);
    EXPECT_EQ(world.Find("Helmet"), nullptr) << "townsfolk wear no helmet";
    EXPECT_NE(world.Find("Hair"), nullptr);
}

TEST(KitPrefabTest, TownsfolkLooksCycleForAnyVariant) {
    // The looks repeat every four: 4 wraps to 0 and -1 to 3. A bare C++ remainder gives -1 % 4 =
    // -1, so negative variants need extra care.
    EXPECT_EQ(kit::TownsfolkLook(-1).jacket, kit::TownsfolkLook(3).jacket);
    EXPECT_EQ(kit::TownsfolkLook(4).jacket, kit::TownsfolkLook(0).jacket);
    EXPECT_FALSE(kit::TownsfolkLook(1).jacket == kit::TownsfolkLook(2).jacket);
}

}  // namespace
