// The order cycle on its own, with scenes that give it less than it should have: fewer missions
// and mission roots than pages, a first order that is no page, no pages at all, and none of the
// scene's other managers. It keeps counting down and offering, and touches nothing that is not
// there.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/Scripts/food_delivery_manager.h"

using namespace engine;

namespace {

using Phase = FoodDeliveryManager::GamePhase;

GameObject* Shown(World& w, const char* name) { return w.CreateGameObject(name); }

FoodDeliveryData MakePage(World& w) {
    FoodDeliveryData page;
    page.gameObject = Shown(w, "Page");
    page.orderNotify = Shown(w, "Offer");
    page.pickNotify = Shown(w, "Pick");
    page.deliverNotify = Shown(w, "Deliver");
    page.orderAccepted = Shown(w, "Accept")->AddComponent<Button>();
    page.orderRejected = Shown(w, "Reject")->AddComponent<Button>();
    return page;
}

struct Shape {
    const char* what;
    int pages, missions, roots, firstOrder;
    int expectedFirst;  // the index the cycle starts at
    bool warns;
};

class FoodDeliveryShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(FoodDeliveryShapes, CountsDownAndOffersWithWhatTheSceneGives) {
    const Shape& c = GetParam();
    Simulation sim;
    World& w = sim.world();
    FoodDeliveryManager* orders;
    {
        SceneBuildScope scope(w);
        orders = Shown(w, "Orders")->AddComponent<FoodDeliveryManager>();
        GameObject* status = Shown(w, "Status");
        status->AddComponent<RectTransform>();
        orders->statusText = status->AddComponent<Text>();
        for (int i = 0; i < c.pages; ++i) orders->foodDeliverData.push_back(MakePage(w));
        for (int i = 0; i < c.missions; ++i) {
            MissionData m;
            m.pickUpPoint = Shown(w, "Restaurant");
            m.deliverPoint = Shown(w, "Customer");
            orders->missionData.push_back(m);
        }
        for (int i = 0; i < c.roots; ++i) orders->missions.push_back(Shown(w, "Mission"));
        orders->currentOrderIndex = c.firstOrder;
    }
    sim.Frame();
    EXPECT_EQ(orders->currentOrderIndex, c.expectedFirst);
    EXPECT_EQ(sim.log().Contains("FoodDeliveryManager:", LogLevel::Warning), c.warns);

    // Round the pages twice: offered, accepted, picked up, delivered, next page; and a failure.
    for (int round = 0; round < 2 * std::max(1, c.pages); ++round) {
        ASSERT_TRUE(sim.RunUntil([&] { return orders->currentPhase == Phase::AcceptingOrder; }, 11));
        EXPECT_EQ(orders->statusText->text(), "Accept the Order!");
        orders->AcceptOrder();
        EXPECT_EQ(orders->currentPhase, Phase::PickingUpOrder);
        orders->PickupOrder();
        EXPECT_EQ(orders->currentPhase, Phase::DeliveringOrder);
        if (round == 1) {
            sim.Seconds(orders->deliveringTime + 0.1);
            EXPECT_EQ(orders->statusText->text(), "Waiting For Next Order...");
            continue;
        }
        orders->DeliverOrder();
        EXPECT_EQ(orders->statusText->text(), "Delivery Complete! Waiting for next order...");
        orders->ShowNextOrder();
        EXPECT_GE(orders->currentOrderIndex, 0);
        EXPECT_LT(orders->currentOrderIndex, std::max(1, c.pages));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FoodDeliveryShapes,
    ::testing::Values(Shape{"whole", 3, 3, 3, 1, 1, false},
                      Shape{"fewer missions and roots than pages", 3, 1, 0, 0, 0, true},
                      Shape{"a first order past the pages", 3, 3, 3, 7, 0, true},
                      Shape{"a negative first order", 2, 2, 2, -1, 0, true},
                      Shape{"no pages at all", 0, 0, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<Shape>& param) {
        std::string name;
        for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
