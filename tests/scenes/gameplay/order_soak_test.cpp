// Random play through the orders: a player who presses whatever order button is on screen
// (HUD and phone), and teleports the player or the vehicle to the order's places or anywhere
// near them. Nothing may crash or log an error, coins only ever grow by 150 a delivery, the
// order cycle never stands still (an order is always waiting, on offer or running) and the
// player is never left holding food with no order to hand it to. Meant for the address
// sanitizer as well:
//
//   RR_ORDER_SOAK_SECONDS=600 build/asan/tests/test_scenes --gtest_filter='OrderSoak*'
//
// runs ten minutes of game time (the default, one minute, runs in every test pass);
// RR_ORDER_SOAK_SEED picks another sequence.
#include <random>
#include <vector>

#include "tests/scenes/gameplay/order_play.h"
#include "tests/support/env_number.h"

namespace {

using namespace order_play;

using testenv::EnvNumber;

TEST(OrderSoak, RandomPressesAndTeleportsLeaveTheOrdersGoing) {
    const double seconds = EnvNumber("RR_ORDER_SOAK_SECONDS", 60);
    std::mt19937 random(static_cast<uint32_t>(EnvNumber("RR_ORDER_SOAK_SEED", 1)));
    PreferenceStore prefs = PreferenceStore::InMemory();
    OrderPlay play{prefs};
    play.Load();
    World& world = play.sim.world();
    const char* buttons[] = {gp::kHudSwitchButton,     gp::kHudPhoneButton,     gp::kHudPickUpOrderButton,
                             gp::kHudPlaceInBagButton, gp::kHudDeliverOrderButton, "AcceptButton",
                             "AcceptButton",           "RejectButton"};
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_real_distribution<float> jitter(-2, 2);

    int cash = play.Cash();
    double sinceChange = 0, holdingIdle = 0;
    Phase phase = play.orders->currentPhase;
    for (double t = 0; t < seconds; t += 0.25) {
        const int roll = pick(random);
        if (roll < 55) {
            if (GameObject* b = world.Find(buttons[static_cast<size_t>(roll) % std::size(buttons)])) play.sim.Click(b);
        } else {
            // Mostly where the order's next step happens, sometimes a little off.
            const MissionData& m = play.Mission();
            Transform* bike = play.Vehicle()->transform();
            const Vector3 off = roll % 4 == 0 ? Vector3(jitter(random), 0, jitter(random)) : Vector3::zero();
            struct Spot {
                GameObject* who;
                Vector3 at;
            };
            const Spot spots[] = {
                {play.Vehicle(), m.pickUpDestinationPoint->position() + Vector3(0, 0.5f, 0)},
                {play.Vehicle(), m.devliverDestinationPoint->position() + Vector3(0, 0.5f, 0)},
                {play.hub->player.get(), m.pickUpPoint->transform()->position() + m.pickUpPoint->transform()->forward() * 0.9f},
                {play.hub->player.get(), m.deliverPoint->transform()->position() + m.deliverPoint->transform()->forward() * 0.9f},
                {play.hub->player.get(), bike->position() - bike->forward() * 1.3f},
                {play.hub->player.get(), bike->position() + Vector3(0, 0, -1.1f)},
                {play.hub->player.get(), bike->position() + Vector3(0, 4, 0)},
            };
            const Spot& spot = spots[static_cast<size_t>(roll) % std::size(spots)];
            TeleportObject(*spot.who, spot.at + off + Vector3(0, 0.1f, 0));
        }
        play.sim.Seconds(0.25);

        const int now = play.Cash();
        ASSERT_TRUE(now == cash || now == cash + 150) << "coins went from " << cash << " to " << now << " at " << t << " s";
        cash = now;
        sinceChange = play.orders->currentPhase == phase ? sinceChange + 0.25 : 0;
        phase = play.orders->currentPhase;
        ASSERT_LT(sinceChange, 21) << "the order cycle stood still in " << EnumName(phase) << " at " << t << " s";
        const bool idle = phase == Phase::WaitingForOrder || phase == Phase::AcceptingOrder;
        holdingIdle = idle && play.Carrying() ? holdingIdle + 0.25 : 0;
        ASSERT_LT(holdingIdle, 31) << "food held with no order running, at " << t << " s";
    }
    EXPECT_FALSE(play.sim.log().Contains("", LogLevel::Error));
    ::testing::Test::RecordProperty("coins", cash);
}

}  // namespace
