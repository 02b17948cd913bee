// Test-scene tools: stepping through bikes with their rigs, and putting the current bike back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/bike/bike_switcher.h"
#include "game/bike/camera_controller.h"
#include "game/bike/reset_bike.h"
#include "tests/game/bike/bike_fx_fixture.h"

using namespace engine;
using Torvik_Pro::BikeSwitcher;
using Torvik_Pro::CameraController;
using Torvik_Pro::ResetBike;
using Torvik_Pro::TorvikBikeControllerPro;

namespace {

// Three bikes under one spawn parent; the middle one has no camera rig.
struct Garage {
    // Builds the scene in dependency order: the bikes hang from the spawn, and the switcher is
    // filled in before it wakes. `world` must outlive the Garage, which holds plain pointers into
    // it, so the tests declare the World first.
    explicit Garage(World& world, int startIndex = 0) : scope(world) {
        Transform* spawn = world.CreateGameObject("spawn")->transform();
        // Off the world origin on purpose: a bike at its parent's origin then reads (0, 0, 0)
        // locally but (10, 0, 0) in the world, so the reset test can tell the two apart.
        spawn->setPosition({10, 0, 0});
        const char* names[] = {"Torvik_ProA", "Torvik_ProB", "Torvik_ProC"};
        for (int i = 0; i < 3; ++i) {
            TorvikBikeControllerPro* bike = scope.Bike(names[i]);
            bike->transform()->SetParent(spawn, false);
            // `RigOf(1)` stays null, which makes every step onto bike 1 also a check that
            // switching works without a rig.
            if (i != 1) bike->bikeReferences.cameraController = scope.Rig(bike, 1);
            bikes.push_back(bike);
        }
        next = world.CreateGameObject("next")->AddComponent<Button>();
        previous = world.CreateGameObject("previous")->AddComponent<Button>();
        GameObject* tools = world.CreateGameObject("tools");
        // Kept inactive while the fields are set, so that the switcher wakes at `SetActive(true)`
        // with its list, start index and buttons in place. Added to an active object it would wake
        // with an empty list.
        tools->SetActive(false);
        switcher = tools->AddComponent<BikeSwitcher>();
        for (auto* b : bikes) switcher->bikes.push_back(b);
        switcher->currentBikeIndex = startIndex;
        switcher->nextBikeButton = next;
        switcher->previousBikeButton = previous;
        tools->SetActive(true);
    }
    bool Shown(int i) const { return bikes[static_cast<size_t>(i)]->gameObject()->activeSelf(); }
    CameraController* RigOf(int i) const { return bikes[static_cast<size_t>(i)]->bikeReferences.cameraController.get(); }
    // Exactly bike `i` and its rig on; -1: none.
    void ExpectOnly(int i, const char* what) const {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Shown(k), k == i) << what << ": bike " << k;
            // Null for bike 1, whose rig check is skipped.
            if (CameraController* rig = RigOf(k)) {
                EXPECT_EQ(rig->gameObject()->activeSelf(), k == i) << what << ": rig " << k;
            }
        }
    }

    bike_fx::Scope scope;
    std::vector<TorvikBikeControllerPro*> bikes;
    Button* next = nullptr;
    Button* previous = nullptr;
    BikeSwitcher* switcher = nullptr;
};

TEST(BikeSwitcherTest, StepsWrapBothWaysAndShowOneBikeWithItsRig) {
    struct Case {
        const char* what;
        int start;
        bool forward;
        int expected;
    };
    // The expected values follow wrapping modulo 3, also for indices that start outside the list:
    // 5 + 1 = 6 gives 0, and -1 - 1 = -2 gives 1.
    const Case cases[] = {
        {"next from 0", 0, true, 1},
        {"next from 2 wraps to 0", 2, true, 0},
        {"previous from 0 wraps to 2", 0, false, 2},
        {"previous from 2", 2, false, 1},
        {"an authored index past the end steps into the list", 5, true, 0},
        {"a negative authored index steps into the list", -1, false, 1},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no shown bike or index carries over from the one before.
        World world;
        Garage g(world, c.start);
        (c.forward ? g.next : g.previous)->onClick.Invoke();
        EXPECT_EQ(g.switcher->currentBikeIndex, c.expected) << c.what;
        EXPECT_EQ(g.switcher->GetCurrentBike(), g.bikes[static_cast<size_t>(c.expected)]) << c.what;
        g.ExpectOnly(c.expected, c.what);
    }
}

TEST(BikeSwitcherTest, CreationShowsTheFirstBikeAndNamesItsRig) {
    World world;
    Garage g(world);
    g.ExpectOnly(0, "at creation");
    // The rig takes the bike's name with "Torvik_Pro" replaced by "CameraController_":
    // "Torvik_ProA" gives "CameraController_A".
    EXPECT_EQ(g.RigOf(0)->gameObject()->name(), "CameraController_A");

    // A different name first, so the expected one can only come from `EnableBike` naming the rig
    // again, not from creation.
    g.RigOf(2)->gameObject()->setName("renamed");
    g.switcher->EnableBike(2);
    EXPECT_EQ(g.RigOf(2)->gameObject()->name(), "CameraController_C");
    g.switcher->EnableBike(7);  // outside the list: nothing
    g.switcher->DisableBike(-1);
    EXPECT_TRUE(g.Shown(2));
}

TEST(BikeSwitcherTest, EmptyListRefusesToStepWithAWarning) {
    World world;
    LogCapture log;
    // The object is active, so the switcher wakes here with an empty list. The count of 2 below
    // therefore also shows that waking logs no such warning: one comes from each step.
    auto* switcher = world.CreateGameObject("tools")->AddComponent<BikeSwitcher>();
    switcher->SwitchToNextBike();
    switcher->SwitchToPreviousBike();
    EXPECT_EQ(switcher->currentBikeIndex, 0);
    EXPECT_EQ(switcher->GetCurrentBike(), nullptr);
    EXPECT_EQ(log.Count("has no bikes to switch to"), 2);
}

TEST(ResetBikeTest, PutsTheCurrentBikeAtItsParentsOriginAtRestHeadingStraight) {
    World world;
    Garage g(world);
    g.next->onClick.Invoke();  // bike 1 is current
    TorvikBikeControllerPro* bike = g.bikes[1];
    auto* body = bike->gameObject()->AddComponent<Rigidbody>();
    Transform* rotator = world.CreateGameObject("Rotator", bike->transform())->transform();
    bike->bikeReferences.BikeRb = body;
    bike->bikeReferences.Rotator = rotator;
    // World position (13, 0, 40), since the spawn sits at x = 10. The bike and its rotator get
    // different yaws, 30 and 45 degrees, so the checks can tell which one the reset clears: the
    // rotator goes to identity and the bike keeps its 30.
    bike->transform()->SetLocalPositionAndRotation({3, 0, 40}, Quaternion::Euler(0, 30, 0));
    rotator->setLocalRotation(Quaternion::Euler(0, 45, 0));
    body->setVelocity({0, 0, 20});
    body->setAngularVelocity({0, 1, 0});

    Button* resetButton = world.CreateGameObject("reset")->AddComponent<Button>();
    Button* unRagdollButton = world.CreateGameObject("unragdoll")->AddComponent<Button>();
    auto* reset = world.CreateGameObject("reset tool")->AddComponent<ResetBike>();
    reset->bikeSwitcher = g.switcher;
    reset->resetBikeButton = resetButton;
    reset->UnRagdollBikeButton = unRagdollButton;
    world.Step(bike_fx::kFrame);  // Start binds the buttons

    // Clicked before the reset, while the bike still moves at 20 m/s; afterwards a zero velocity
    // would prove nothing about this button.
    unRagdollButton->onClick.Invoke();
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 20)) << "the un-ragdoll button changes nothing";

    resetButton->onClick.Invoke();
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    EXPECT_EQ(rotator->localRotation(), Quaternion::identity());
    EXPECT_EQ(bike->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(bike->transform()->position(), Vector3(10, 0, 0));
    EXPECT_NEAR(Quaternion::Angle(bike->transform()->localRotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 1e-3f)
        << "its own rotation is kept";
    EXPECT_FALSE(g.Shown(0)) << "other bikes untouched";
}

TEST(ResetBikeTest, WithoutACurrentBikeNothingHappens) {
    World world;
    Garage g(world, 9);  // index outside the list: no current bike
    auto* reset = world.CreateGameObject("reset tool")->AddComponent<ResetBike>();
    reset->bikeSwitcher = g.switcher;
    // Away from the origin, so a reset that wrongly picked this bike would show as a move to zero.
    g.bikes[0]->transform()->setLocalPosition({1, 2, 3});
    reset->ResetCurrentBike();
    EXPECT_EQ(g.bikes[0]->transform()->localPosition(), Vector3(1, 2, 3));

    // Capturing starts after the first call, so the warning found below belongs to the null
    // switcher.
    LogCapture log;
    reset->bikeSwitcher = nullptr;
    reset->ResetCurrentBike();
    EXPECT_TRUE(log.Contains("has no bike switcher", LogLevel::Warning));
}

}  // namespace
