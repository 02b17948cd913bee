// The order cycle in the real "Gameplay" scene: the offer and its countdown, accept and reject,
// an offer left to run out, the pickup and delivery countdowns that fail an order, and the same
// order offered again and completed after each of them.
#include "engine/packages/minimap_route.h"
#include "engine/packages/path_line_drawer.h"
#include "engine/ui/rect_transform.h"
#include "game/Scripts/deliver_point.h"
#include "game/Scripts/pick_up_point.h"
#include "tests/scenes/gameplay/order_play.h"

namespace {

using namespace order_play;

class OrderCycle : public ::testing::Test {
protected:
    PreferenceStore prefs = PreferenceStore::InMemory();
    OrderPlay play{prefs};
    void SetUp() override { play.Load(); }

    // The offer on the phone, accepted from the bike.
    void AcceptTheOffer() {
        play.WaitForOffer();
        if (!play.hub->isPlayerOnBike) {
            ASSERT_TRUE(play.MountAndRaisePhone());
        }
        ASSERT_TRUE(play.PressOnPhone(true));
        ASSERT_EQ(play.orders->currentPhase, Phase::PickingUpOrder);
    }
    // The failed-order pop-up is open (its panel scaled up, after its opening tween).
    bool FailedPopupOpen() {
        play.sim.Seconds(0.6);
        RectTransform* panel = play.ui->missionFailed.get();
        return panel && panel->gameObject()->activeInHierarchy() && panel->transform()->localScale().x > 0.5f;
    }
    GameObject* Page(int i) { return play.orders->PageAt(i)->gameObject.get(); }
    GameObject* OfferNotice(int i) { return play.orders->PageAt(i)->orderNotify.get(); }
};

TEST_F(OrderCycle, OneOrderFromOfferToPaymentThenTheNextPage) {
    EXPECT_EQ(play.Status(), "Waiting for Order...");
    play.WaitForOffer();
    EXPECT_EQ(play.Status(), "Accept the Order!");
    EXPECT_TRUE(OfferNotice(0)->activeSelf());
    EXPECT_TRUE(play.orders->mobileIcon->activeSelf()) << "the phone button carries the order badge";
    ASSERT_TRUE(play.MountAndRaisePhone());
    ASSERT_TRUE(play.PressOnPhone(true));
    EXPECT_EQ(play.Status(), "Pick up the order from the restaurant.");
    EXPECT_TRUE(FoodDeliveryManager::acceptOrder);
    EXPECT_EQ(prefs.GetInt("Tap_Accept", 0), 1);
    MinimapRoute* route = play.hub->minimapRoutes.get();
    EXPECT_EQ(route->destinationPoint.get(), play.Mission().pickUpDestinationPoint.get()) << "the minimap route to the restaurant";
    EXPECT_EQ(route->startPoint.get(), GameManager::Equipped().position());

    const int before = play.Cash();
    ASSERT_TRUE(play.PlayAcceptedOrderOnBike());
    EXPECT_EQ(play.Status(), "Delivery Complete! Waiting for next order...");
    EXPECT_EQ(play.ui->missionCompleteText->text(), "Delivery Complete! Waiting for next order...");
    EXPECT_EQ(play.Cash(), before + 150);
    EXPECT_EQ(play.VehicleBody()->drag(), 0.0f) << "the hand-over releases the vehicle";
    EXPECT_FALSE(play.Carrying());
    EXPECT_EQ(route->destinationPoint.get(), play.hub->dummyPoint.get()) << "the route is cleared";
    EXPECT_EQ(ThirdPersonController::instance->playerPathDraw->destination(), play.Vehicle()->transform())
        << "the on-foot route line leads back to the bike";

    // The customer walks in; then the next page waits for its offer.
    ASSERT_TRUE(play.sim.RunUntil([&] { return play.orders->currentOrderIndex == 1; }, 5));
    EXPECT_TRUE(play.sim.log().Contains("Mission False Nhe Ho Rha"));
    EXPECT_TRUE(play.ui->tap_GetFastVehicle->activeSelf()) << "the shop hint a second after the delivery";
    EXPECT_EQ(prefs.GetInt("Pick_Order", 0), 1);
    EXPECT_EQ(prefs.GetInt("SwitchHandImage", 0), 1);
    EXPECT_FALSE(play.orders->MissionRootAt(0)->activeSelf());
    play.WaitForOffer();
    EXPECT_EQ(play.orders->currentOrderIndex, 1);
    EXPECT_TRUE(OfferNotice(1)->activeSelf());
    EXPECT_FALSE(play.orders->PageAt(0)->deliverNotify->activeInHierarchy()) << "the last order's notice is gone";
    EXPECT_EQ(play.Cash(), before + 150) << "paid once";
}

// The first van: the phone taken out in the van, the food carried in its rear, 150 coins.
TEST(OrderCycleVan, OneOrderWithTheVan) {
    PreferenceStore prefs = PreferenceStore::InMemory();
    OrderPlay play{prefs};
    play.Load(7);
    UIManager* ui = play.ui;
    ASSERT_TRUE(play.Vehicle());
    play.WaitForOffer();
    // Into the van by its button's handler (the van's own zone offers the button).
    ui->ToggleVan();
    play.sim.Seconds(1.2);
    ASSERT_TRUE(play.hub->isPlayerInVan);
    ASSERT_TRUE(play.Click(gp::kHudPhoneButton));
    // The van's take-out does not show the phone's screen yet (the bike's raise does), so the
    // offer's Accept is pressed through its click event here.
    play.orders->CurrentPage()->orderAccepted->onClick.Invoke();
    ASSERT_EQ(play.orders->currentPhase, Phase::PickingUpOrder);
    const int before = play.Cash();
    ASSERT_TRUE(play.PlayAcceptedOrderInVan([ui] { ui->ToggleVan(); }));
    EXPECT_EQ(play.Status(), "Delivery Complete! Waiting for next order...");
    EXPECT_EQ(play.Cash(), before + 150);
    EXPECT_EQ(play.VehicleBody()->drag(), 0.0f);
}

TEST_F(OrderCycle, AnOfferLeftUnansweredOnlyChangesTheStatusLine) {
    play.WaitForOffer();
    const int before = play.Cash();
    play.RunOutTheClock();
    EXPECT_EQ(play.Status(), "Waiting for new order...");
    EXPECT_EQ(play.orders->currentPhase, Phase::WaitingForOrder);
    EXPECT_FALSE(FailedPopupOpen());
    EXPECT_TRUE(play.orders->mobileIcon->activeSelf()) << "the badge stays until the next offer";
    EXPECT_EQ(play.Cash(), before);
    play.WaitForOffer();
    EXPECT_EQ(play.orders->currentOrderIndex, 0) << "the same order again";
}

TEST_F(OrderCycle, RejectThenAcceptTheNextOffer) {
    play.WaitForOffer();
    ASSERT_TRUE(play.MountAndRaisePhone());
    ASSERT_TRUE(play.PressOnPhone(false));
    EXPECT_EQ(play.Status(), "Waiting for Order...");
    EXPECT_FALSE(OfferNotice(0)->activeSelf());
    EXPECT_NEAR(play.orders->timer, 10, 0.1f);
    play.WaitForOffer();
    EXPECT_EQ(play.orders->currentOrderIndex, 0);
    ASSERT_TRUE(play.PressOnPhone(true));
    EXPECT_EQ(play.orders->currentPhase, Phase::PickingUpOrder);
    EXPECT_NEAR(play.orders->timer, 15, 0.1f) << "accepted once, although the page was offered twice";
    EXPECT_EQ(play.orders->PageAt(0)->orderAccepted->onClick.runtimeListenerCount(), 1);
}

TEST_F(OrderCycle, APickupThatRunsOutFailsAndTheSameOrderCanThenBeCompleted) {
    AcceptTheOffer();
    const int before = play.Cash();
    play.RunOutTheClock();
    EXPECT_EQ(play.Status(), "Waiting For Next Order...");
    EXPECT_EQ(play.FailedText(), "You didn't pick up the order in time.");
    EXPECT_TRUE(FailedPopupOpen());
    EXPECT_FALSE(play.orders->MissionRootAt(0)->activeSelf());
    EXPECT_FALSE(play.Mission().pickUpPoint->activeSelf());
    EXPECT_EQ(play.hub->characterCurrent, CharacterCurrent::None);
    EXPECT_EQ(play.Cash(), before);

    AcceptTheOffer();
    EXPECT_EQ(play.orders->currentOrderIndex, 0);
    ASSERT_TRUE(play.PlayAcceptedOrderOnBike());
    EXPECT_EQ(play.Cash(), before + 150);
}

// A delivery that runs out while the food is in the player's hands: the hands are emptied (the
// player could not get back on the bike otherwise), the customer's area lets the bike go, and
// the cook and the customer stand ready when the order comes again.
TEST_F(OrderCycle, ADeliveryThatRunsOutEmptiesTheHandsAndTheOrderCanThenBeCompleted) {
    AcceptTheOffer();
    ASSERT_TRUE(play.RideTheFoodToTheCustomer());
    ASSERT_TRUE(play.Dismount());
    ASSERT_TRUE(play.UseBag());
    ASSERT_TRUE(play.Carrying());
    const int before = play.Cash();

    play.RunOutTheClock();
    EXPECT_EQ(play.Status(), "Waiting For Next Order...");
    EXPECT_EQ(play.FailedText(), "You didn't deliver the order in time.");
    EXPECT_TRUE(FailedPopupOpen());
    EXPECT_FALSE(play.Carrying()) << "the failure empties the hands";
    EXPECT_FALSE(play.Shown(gp::kHudDeliverOrderButton)) << "no stale hand-over button";
    EXPECT_EQ(play.Cash(), before);

    AcceptTheOffer();
    EXPECT_EQ(play.orders->currentOrderIndex, 0);
    PickUpPoint* cook = play.Mission().pickUpPoint->GetComponent<PickUpPoint>();
    EXPECT_TRUE(cook->character->activeSelf()) << "the cook is back at the door";
    EXPECT_TRUE(cook->food_bag->activeSelf());
    ASSERT_TRUE(play.PlayAcceptedOrderOnBike());
    EXPECT_EQ(play.Cash(), before + 150);
}

TEST_F(OrderCycle, AFailedDeliveryReleasesTheVehicleTheCustomerHeld) {
    AcceptTheOffer();
    ASSERT_TRUE(play.RideTheFoodToTheCustomer());
    EXPECT_EQ(play.VehicleBody()->drag(), 40.0f) << "the customer's area holds the bike";
    play.RunOutTheClock();
    EXPECT_EQ(play.VehicleBody()->drag(), 0.0f);
}

TEST_F(OrderCycle, TheCountdownReadsWholeSecondsAndStandsStillWhilePaused) {
    play.WaitForOffer();
    play.sim.Frame();
    EXPECT_EQ(play.orders->timerText->text(), "00:19");
    play.sim.world().time().timeScale = 0;
    const float left = play.orders->timer;
    play.sim.Seconds(3);
    EXPECT_EQ(play.orders->timer, left);
    play.sim.world().time().timeScale = 1;
}

TEST(OrderCountdown, FormatsMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{19.98f, "00:19"}, {75, "01:15"}, {0, "00:00"}, {-3, "00:00"}, {600.5f, "10:00"}, {59.999f, "00:59"}};
    for (const auto& c : cases) EXPECT_EQ(FoodDeliveryManager::FormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
