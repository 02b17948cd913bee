// The food in the on-foot player's hands: the bag and the carry pose jump together, a repeated
// call changes nothing, and the carry test reads false while the player is hidden on a vehicle.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "game/Scripts/third_person_controller.h"
#include "scenes/gameplay/gameplay_orders.h"

using namespace engine;

TEST(CarriedFood, PickUpAndPlaceInBagJumpAndReadFalseWhileTheRiderIsHidden) {
    Simulation sim;
    World& w = sim.world();
    ThirdPersonController* player;
    Animator* body;
    GameObject* bag;
    {
        SceneBuildScope scope(w);
        GameObject* go = w.CreateGameObject("Player");
        player = go->AddComponent<ThirdPersonController>();
        body = go->AddComponent<Animator>();
        scenes::gameplay::GiveWalkAndCarry(*body, false);
        bag = w.CreateGameObject("Bag", go->transform());
        bag->SetActive(false);
        player->playerAnimator = body;
        player->playerFood_Bag = bag;
    }
    sim.Frame();
    EXPECT_FALSE(player->IsCarryingFood());
    for (int twice = 0; twice < 2; ++twice) {
        player->PickUpFood();
        EXPECT_TRUE(player->IsCarryingFood());
        EXPECT_EQ(body->GetLayerWeight(ThirdPersonController::kCarryLayer), 1.0f);
    }
    player->gameObject()->SetActive(false);  // on the bike
    EXPECT_FALSE(player->IsCarryingFood());
    player->gameObject()->SetActive(true);
    EXPECT_TRUE(player->IsCarryingFood()) << "back on foot with the food";
    for (int twice = 0; twice < 2; ++twice) {
        player->PlaceInBag();
        EXPECT_FALSE(player->IsCarryingFood());
        EXPECT_EQ(body->GetLayerWeight(ThirdPersonController::kCarryLayer), 0.0f);
    }
}
