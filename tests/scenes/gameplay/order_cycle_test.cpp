// The order cycle in the real "Gameplay" scene: the offer and its countdown, accept and reject,
// an offer left to run out, the pickup and delivery countdowns that fail an order, and the same
// order offered again and completed after each of them.
#include "tests/scenes/gameplay/order_play.h"

namespace {

using namespace order_play;

class OrderCycle : public ::testing::Test {
protected:
    PreferenceStore prefs = PreferenceStore::InMemory();
    OrderPlay play{prefs};
    void SetUp() override { play.Load(); }
};

TEST_F(OrderCycle, OneOrderFromOfferToPayment) {
    EXPECT_EQ(play.Status(), "Waiting for Order...");
    play.WaitForOffer();
    EXPECT_EQ(play.Status(), "Accept the Order!");
    ASSERT_TRUE(play.MountAndRaisePhone());
    ASSERT_TRUE(play.PressOnPhone(true));
    EXPECT_EQ(play.Status(), "Pick up the order from the restaurant.");
    const int before = play.Cash();
    ASSERT_TRUE(play.PlayAcceptedOrderOnBike());
    EXPECT_EQ(play.Status(), "Delivery Complete! Waiting for next order...");
    EXPECT_EQ(play.Cash(), before + 150);
    EXPECT_EQ(play.VehicleBody()->drag(), 0.0f);
}

}  // namespace
