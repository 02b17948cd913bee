// The food in the on-foot player's hands: the carry test, the carry pose, and what changes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "game/Scripts/third_person_controller.h"

using namespace engine;

namespace {

// An on-foot player authored as a scene would: body with a base and a carry layer, the bag in
// its hands (hidden: the hands start empty), and a route line.
struct Player {
    explicit Player(World& w, const char* name = "Player") {
        object = w.CreateGameObject(name);
        object->SetActive(false);
        GameObject* hands = w.CreateGameObject("Hands", object->transform());
        bag = w.CreateGameObject("FoodBag", hands->transform());
        bag->SetActive(false);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Base").AddState("Idle", nullptr);
        controller->AddLayer("Carry", 0).AddState("Hold", nullptr);
        animator = object->AddComponent<Animator>();
        animator->setController(controller);
        GameObject* route = w.CreateGameObject("Route");
        controller_ = object->AddComponent<ThirdPersonController>();
        controller_->useKeyboard = false;
        controller_->playerAnimator = animator;
        controller_->playerFood_Bag = bag;
        controller_->playerPathDraw = route->AddComponent<NavMeshPathLine>();
        object->SetActive(true);
    }
    ThirdPersonController* operator->() const { return controller_; }
    float CarryWeight() const { return animator->GetLayerWeight(ThirdPersonController::kCarryLayer); }
    bool Carrying() const { return bag->activeInHierarchy(); }

    GameObject* object = nullptr;
    GameObject* bag = nullptr;
    Animator* animator = nullptr;
    ThirdPersonController* controller_ = nullptr;
};

TEST(CarriedFood, TheLastControllerCreatedIsTheInstance) {
    Simulation sim;
    Player first(sim.world(), "First");
    EXPECT_EQ(ThirdPersonController::instance.get(), first.controller_);
    Player second(sim.world(), "Second");
    EXPECT_EQ(ThirdPersonController::instance.get(), second.controller_);
    EXPECT_TRUE(first->isActiveAndEnabled()) << "no duplicate test: the first stays";
    Destroy(second.object);
    sim.Frame();
    EXPECT_FALSE(ThirdPersonController::instance);
}

TEST(CarriedFood, PickAndPlaceSetTheBagAndTheCarryLayerAtOnceAndRepeatHarmlessly) {
    struct Case {
        const char* what;
        std::vector<bool> picks;  // true: PickUpFood, false: PlaceInBag
        bool carrying;
    } cases[] = {
        {"pick", {true}, true},
        {"pick twice", {true, true}, true},
        {"place while empty", {false}, false},
        {"pick then place", {true, false}, false},
        {"pick, place, place", {true, false, false}, false},
        {"place then pick", {false, true}, true},
    };
    for (const Case& c : cases) {
        Simulation sim;
        Player p(sim.world());
        sim.Frame();
        for (bool pick : c.picks) {
            if (pick) p->PickUpFood();
            else p->PlaceInBag();
        }
        // No frame in between: the pose does not blend in.
        EXPECT_EQ(p.Carrying(), c.carrying) << c.what;
        EXPECT_EQ(p->IsCarryingFood(), c.carrying) << c.what;
        EXPECT_FLOAT_EQ(p.CarryWeight(), c.carrying ? 1.0f : 0.0f) << c.what;
        EXPECT_FLOAT_EQ(p.animator->GetLayerWeight(0), 1.0f) << c.what << ": the base layer is left alone";
        sim.Frames(5);
        EXPECT_EQ(p.Carrying(), c.carrying) << c.what << " after frames";
        EXPECT_FLOAT_EQ(p.CarryWeight(), c.carrying ? 1.0f : 0.0f) << c.what << " after frames";
        EXPECT_EQ(sim.log().Count("ThirdPersonController"), 0) << c.what;
        EXPECT_EQ(sim.log().Count("Animator"), 0) << c.what;
    }
}

TEST(CarriedFood, TheCarryTestReadsFalseWhileThePlayerIsHiddenAndNothingElseChangesIt) {
    Simulation sim;
    Player p(sim.world());
    p->PickUpFood();
    // Walking keeps the food.
    p->input.move = {0, 1};
    sim.Seconds(0.5);
    EXPECT_TRUE(p->IsCarryingFood());
    // Riding: the on-foot object is hidden, whatever the bag's own state.
    p.object->SetActive(false);
    EXPECT_FALSE(p->IsCarryingFood());
    EXPECT_TRUE(p.bag->activeSelf());
    sim.Seconds(0.5);
    EXPECT_FALSE(p->IsCarryingFood());
    // Dismounting: the bag's own state counts again.
    p.object->SetActive(true);
    EXPECT_TRUE(p->IsCarryingFood());
    EXPECT_FLOAT_EQ(p.CarryWeight(), 1.0f);
    // Switching the controller off and on leaves the hands alone too.
    p->setEnabled(false);
    sim.Frame();
    p->setEnabled(true);
    sim.Frame();
    EXPECT_TRUE(p->IsCarryingFood());

    // Emptied while hidden: still empty once shown.
    p.object->SetActive(false);
    p->PlaceInBag();
    p.object->SetActive(true);
    EXPECT_FALSE(p->IsCarryingFood());
    EXPECT_FLOAT_EQ(p.CarryWeight(), 0.0f);
}

TEST(CarriedFood, MissingSceneReferencesAreReportedNotFollowed) {
    Simulation sim;
    Player p(sim.world());
    p->playerAnimator = nullptr;
    p->PickUpFood();
    EXPECT_TRUE(p->IsCarryingFood()) << "the bag is still shown";
    EXPECT_TRUE(sim.log().Contains("PickUpFood without playerAnimator", LogLevel::Warning));
    p->playerFood_Bag = nullptr;
    p->PlaceInBag();
    EXPECT_FALSE(p->IsCarryingFood());
    EXPECT_TRUE(sim.log().Contains("PlaceInBag without playerFood_Bag", LogLevel::Warning));
    EXPECT_TRUE(p.bag->activeSelf()) << "nothing reached the bag through a null reference";
}

}  // namespace
