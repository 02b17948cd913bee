// Getting on and off along one order in "Gameplay": the mount button says what it will do, and
// the switch-hand hint is seen only where switching is the next step (off at the restaurant's
// and the customer's area, back on once the food is in the bag), never while the player walks
// to the cook or to the customer with it still up.
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/Scripts/switch_prompt.h"
#include "game/Scripts/vehicle_hold.h"
#include "scenes/common/kit.h"
#include "tests/scenes/gameplay/order_play.h"

namespace {

using namespace order_play;

class SwitchPromptInPlay : public ::testing::Test {
protected:
    PreferenceStore prefs = PreferenceStore::InMemory();
    OrderPlay play{prefs};
    void SetUp() override { play.Load(); }

    std::string MountLabel() const {
        Text* label = scenes::kit::ButtonLabel(*play.ui->SwitchButton->GetComponent<Button>());
        return label ? label->text() : "";
    }
    GameObject* Hint() const { return play.ui->switchHandImage.get(); }
    bool HintSeen() const {
        const CanvasGroup* group = Hint()->GetComponent<CanvasGroup>();
        return Hint()->activeInHierarchy() && group && group->alpha() > 0.5f;
    }
    std::string HintText() const { return Hint()->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(); }
};

TEST_F(SwitchPromptInPlay, TheWordsFollowTheStepsOfAnOrder) {
    play.WaitForOffer();
    EXPECT_EQ(MountLabel(), "Get on");
    ASSERT_TRUE(play.MountAndRaisePhone());
    EXPECT_EQ(MountLabel(), "Get off");
    ASSERT_TRUE(play.PressOnPhone(true));

    play.RideTo(play.RestaurantArea());
    ASSERT_TRUE(Hint()->activeSelf()) << "the restaurant's area shows the hint until the first hand-over";
    EXPECT_TRUE(HintSeen());
    EXPECT_EQ(HintText(), "Get off here");

    ASSERT_TRUE(play.Dismount());
    EXPECT_EQ(MountLabel(), "Get on");
    EXPECT_TRUE(Hint()->activeSelf()) << "nothing in the order hides it at the dismount";
    EXPECT_FALSE(HintSeen()) << "on the way to the cook it is not the next step";
    ASSERT_TRUE(play.TakeFoodFromCook());
    EXPECT_FALSE(HintSeen()) << "the food is in the hands: to the bag first";

    ASSERT_TRUE(play.UseBag());
    EXPECT_TRUE(HintSeen());
    EXPECT_EQ(HintText(), "Get back on the bike");

    ASSERT_TRUE(play.Mount());
    EXPECT_FALSE(HintSeen()) << "riding to the customer";
    play.RideTo(play.CustomerArea());
    EXPECT_TRUE(HintSeen());
    EXPECT_EQ(HintText(), "Get off here");

    ASSERT_TRUE(play.Dismount());
    EXPECT_FALSE(HintSeen()) << "at the customer's the bag and the hand-over come next";
    ASSERT_TRUE(play.UseBag());
    ASSERT_TRUE(play.HandOver());
    EXPECT_FALSE(Hint()->activeSelf()) << "the first hand-over puts the hint away for good";
}

TEST_F(SwitchPromptInPlay, TheFirstVisitMountHintKeepsItsPlaceToItself) {
    // Both hints share the spot above the mount button; the first-visit one wins.
    play.ui->switchHandImage->SetActive(true);
    play.ui->tapToEnterAndExit->SetActive(true);
    play.hub->isPlayerOnBike = true;
    play.orders->currentPhase = Phase::PickingUpOrder;
    vehicle_hold::BrakeEquipped();
    play.sim.Frames(1);
    EXPECT_FALSE(HintSeen());
    play.ui->tapToEnterAndExit->SetActive(false);
    play.sim.Frames(1);
    EXPECT_TRUE(HintSeen());
}

// The hint stays up after an order that failed before its hand-over: riding to the next
// restaurant it must not say "Get off here" until that restaurant's area holds the bike.
TEST_F(SwitchPromptInPlay, RidingToTheRestaurantTheHintWaitsForItsArea) {
    play.WaitForOffer();
    ASSERT_TRUE(play.MountAndRaisePhone());
    ASSERT_TRUE(play.PressOnPhone(true));
    play.ui->switchHandImage->SetActive(true);
    play.sim.Frames(2);
    EXPECT_FALSE(HintSeen()) << "on the way, nothing to get off for";
    play.RideTo(play.RestaurantArea());
    EXPECT_TRUE(HintSeen());
    EXPECT_EQ(HintText(), "Get off here");
}

}  // namespace
