// The order's places in the real "Gameplay" scene: the cook's zone and its pick button, the
// bike's bag and its lid, the van's rear doors, the customer's zone, and what each leaves on the
// shared HUD buttons when the order moves on without the player leaving the zone.
#include "engine/core/transform.h"
#include "engine/packages/minimap_route.h"
#include "engine/packages/path_line_drawer.h"
#include "engine/ui/rect_transform.h"
#include "game/Scripts/deliver_bag_trigger.h"
#include "game/Scripts/deliver_point.h"
#include "game/Scripts/pick_up_point.h"
#include "game/Scripts/van_data.h"
#include "tests/scenes/gameplay/order_play.h"

namespace {

using namespace order_play;

// Checks what the places along an order do to the shared buttons, the vehicle's hold and the food.
// The scene is not loaded in a SetUp, because the van test needs another vehicle than the bike
// tests; each test calls play.Load first, since the orders, hub and ui pointers stay null until
// then.
class OrderPlaces : public ::testing::Test {
protected:
    PreferenceStore prefs = PreferenceStore::InMemory();
    // Declared after prefs because it keeps a reference to that store, which must be built first
    // and destroyed last.
    OrderPlay play{prefs};

    // Needs a loaded scene; leaves the player mounted with the order accepted, which is where the
    // ride helpers start.
    void AcceptOnBike() {
        play.WaitForOffer();
        ASSERT_TRUE(play.MountAndRaisePhone());
        ASSERT_TRUE(play.PressOnPhone(true));
    }
    // Reads the button through its UIManager field, not by scene path, so the count can also be
    // taken while the button is hidden. A path that matches none of the first three falls through
    // to the van's button.
    int RuntimeListeners(const char* path) {
        UIManager* ui = play.ui;
        const Ref<GameObject>* object = std::string(path) == gp::kHudPickUpOrderButton   ? &ui->orderPickUp
                                        : std::string(path) == gp::kHudDeliverOrderButton ? &ui->deliverPickUpOrder
                                        : std::string(path) == gp::kHudPlaceInBagButton   ? &ui->placeInbag
                                                                                          : &ui->vanPlaceInbag;
        return (*object)->GetComponent<Button>()->onClick.runtimeListenerCount();
    }
};

TEST_F(OrderPlaces, TheCooksZoneOffersThePickAndLetsGoWhenTheOrderFailsWithThePlayerInside) {
    play.Load();
    AcceptOnBike();
    play.RideTo(play.RestaurantArea());
    EXPECT_EQ(play.VehicleBody()->drag(), 40.0f) << "the restaurant's area holds the bike";
    EXPECT_TRUE(play.sim.log().Contains("Player entered the square region"));
    ASSERT_TRUE(play.Dismount());
    play.WalkTo(play.Mission().pickUpPoint->transform());
    EXPECT_TRUE(play.Shown(gp::kHudPickUpOrderButton));
    // Exactly one: a second listener would run the pick twice on a single press.
    EXPECT_EQ(RuntimeListeners(gp::kHudPickUpOrderButton), 1);

    // The countdown runs out while the player stands at the cook.
    play.RunOutTheClock();
    EXPECT_FALSE(play.Shown(gp::kHudPickUpOrderButton));
    EXPECT_EQ(RuntimeListeners(gp::kHudPickUpOrderButton), 0) << "no stale pick left on the shared button";
    // The player has not moved since entering, so the failure itself must clear this flag; no zone
    // exit does it.
    EXPECT_FALSE(play.Mission().pickUpPoint->GetComponent<PickUpPoint>()->playerEntered());
}

TEST_F(OrderPlaces, TheBikesBagTakesTheFoodWithItsLidOpenAndGivesItBackAtTheCustomer) {
    play.Load();
    AcceptOnBike();
    play.RideTo(play.RestaurantArea());
    NavMeshPathLine* line = ThirdPersonController::instance->playerPathDraw.get();
    EXPECT_EQ(line->destination(), play.Mission().pickPointArrow.get()) << "the on-foot route line to the cook";
    ASSERT_TRUE(play.Dismount());
    ASSERT_TRUE(play.TakeFoodFromCook());
    EXPECT_TRUE(play.Carrying());
    EXPECT_EQ(line->destination(), play.Vehicle()->transform()) << "and from the cook back to the bike";
    // The two guides part here: the on-foot line leads to the bike while the minimap already shows
    // the ride to the customer.
    EXPECT_EQ(play.hub->minimapRoutes->destinationPoint.get(), play.Mission().devliverDestinationPoint.get());
    EXPECT_EQ(play.hub->characterCurrent, CharacterCurrent::PickOrder);
    EXPECT_EQ(RuntimeListeners(gp::kHudPickUpOrderButton), 0) << "the pick takes its own handler off";
    EXPECT_TRUE(GameManager::Equipped().pointingArrow()->activeSelf()) << "the arrow leads back to the bike";

    auto* bag = play.Vehicle()->GetComponentInChildren<DeliverBagTrigger>();
    Transform* lid = bag->bag_Open.get();
    play.WalkToTheBag();
    ASSERT_TRUE(play.Click(gp::kHudPlaceInBagButton));
    // Stops short of the 0.5 s mark: the two frames inside Click plus 0.4 s, so the lid is seen
    // moving with the food still in the hands.
    play.sim.Seconds(0.4);
    EXPECT_GT(lid->localEulerAngles().x, 60) << "opening";
    EXPECT_TRUE(play.Carrying()) << "the food moves once the lid is open, 0.5 s after the press";
    // Brings the wait to 0.52 s plus Click's frames, just past the moment the food moves.
    play.sim.Seconds(0.12);
    EXPECT_FALSE(play.Carrying());
    EXPECT_TRUE(bag->food_Bag->activeSelf());
    EXPECT_EQ(play.hub->characterCurrent, CharacterCurrent::None);
    EXPECT_EQ(play.hub->deliveryState, DeliverState::Delivery);
    EXPECT_TRUE(play.Shown(gp::kHudSwitchButton));
    play.sim.Seconds(0.55);
    // About 1.07 s after the press. The angle between rotations stays small on either side of
    // closed, where an Euler reading could wrap towards 360.
    EXPECT_LT(Quaternion::Angle(lid->localRotation(), Quaternion::identity()), 2) << "closed again";

    ASSERT_TRUE(play.Mount());
    play.RideTo(play.CustomerArea());
    EXPECT_EQ(play.hub->characterCurrent, CharacterCurrent::DeliverOrder);
    EXPECT_FALSE(play.Mission().deliverPointingArrow->activeSelf());
    ASSERT_TRUE(play.Dismount());
    // The same press as before, but with the food in the bag it now takes it out.
    ASSERT_TRUE(play.UseBag());
    EXPECT_TRUE(play.Carrying());
    EXPECT_FALSE(bag->food_Bag->activeSelf());
    EXPECT_EQ(prefs.GetInt("Take_Order", 0), 1);
    EXPECT_EQ(ThirdPersonController::instance->playerPathDraw->destination(), play.Mission().deliverArrow.get());
}

TEST_F(OrderPlaces, ACustomerReachedWithEmptyHandsAsksForTheFoodFirst) {
    play.Load();
    AcceptOnBike();
    // This ends with the food in the bag and the player mounted, so dismounting without using the
    // bag gives the empty hands the test needs.
    ASSERT_TRUE(play.RideTheFoodToTheCustomer());
    ASSERT_TRUE(play.Dismount());
    play.WalkTo(play.Mission().deliverPoint->transform());
    EXPECT_FALSE(play.Shown(gp::kHudDeliverOrderButton));
    // Gives the pop-up time to scale up; its scale, not its active flag, tells whether it is open.
    play.sim.Seconds(0.6);
    RectTransform* reminder = play.ui->notHoldingFoodBag.get();
    EXPECT_GT(reminder->transform()->localScale().x, 0.5f) << "the not-holding pop-up";
}

// The van's rear doors swing open, the food moves at the moment they are open, and they close
// 2.7 s after the press; they hold the food for the player, whatever the order step.
TEST_F(OrderPlaces, TheVansRearDoorsMoveTheFoodBothWays) {
    play.Load(7);
    auto* doors = play.Vehicle()->GetComponentInChildren<VanDeliverTrigger>();
    ASSERT_NE(doors, nullptr);
    // Taken before the first press as the baseline for both angle checks, so the door's resting
    // rotation need not be identity.
    const Quaternion closed = doors->door1->localRotation();
    // Puts food straight into the hands with no order accepted, so the doors are tried outside any
    // order step.
    ThirdPersonController::instance->PickUpFood();
    Transform* zone = doors->transform();
    // The same spot UseVanDoors uses; that helper waits 2.8 s in one go, which would skip the open
    // position checked below.
    play.Teleport(play.hub->player.get(), zone->position() - play.Vehicle()->transform()->forward() * 1.2f + Vector3(0, -0.9f, 0));
    ASSERT_TRUE(play.Shown(gp::kHudVanPlaceInBagButton));

    ASSERT_TRUE(play.Click(gp::kHudVanPlaceInBagButton));
    play.sim.Seconds(0.62);
    EXPECT_TRUE(doors->holdsFood());
    EXPECT_FALSE(play.Carrying());
    EXPECT_TRUE(play.sim.log().Contains("Doors fully OPEN"));
    EXPECT_GT(Quaternion::Angle(doors->door1->localRotation(), closed), 80);
    // 0.62 + 2.2 = 2.82 s after the press, past the 2.7 s at which the doors close.
    play.sim.Seconds(2.2);
    EXPECT_TRUE(play.sim.log().Contains("Doors fully CLOSED"));
    EXPECT_LT(Quaternion::Angle(doors->door1->localRotation(), closed), 1);
    EXPECT_TRUE(play.Shown(gp::kHudVanPlaceInBagButton)) << "the button stays";

    // The player still stands in the zone, so the second press needs no new approach and moves the
    // food the other way.
    ASSERT_TRUE(play.Click(gp::kHudVanPlaceInBagButton));
    play.sim.Seconds(0.62);
    EXPECT_FALSE(doors->holdsFood());
    EXPECT_TRUE(play.Carrying());
    EXPECT_EQ(play.hub->characterCurrent, CharacterCurrent::None) << "the doors leave the order step alone";
}

}  // namespace
