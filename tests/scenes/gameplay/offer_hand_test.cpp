// The phone's tutorial hand in "Gameplay": it points at Accept while the offer is on the phone,
// and is not seen over the pickup notice once the order is accepted, though the order's steps
// leave it shown.
#include "engine/ui/canvas_group.h"
#include "tests/scenes/gameplay/order_play.h"

namespace {

using namespace order_play;

TEST(OfferHand, SeenWithTheOfferOnlyThoughLeftShownAfterTheAccept) {
    PreferenceStore prefs = PreferenceStore::InMemory();
    OrderPlay play{prefs};
    play.Load();
    GameObject* hand = play.orders->mobileHand.get();
    ASSERT_NE(hand, nullptr);
    const auto seen = [&] {
        const CanvasGroup* group = hand->GetComponent<CanvasGroup>();
        return hand->activeInHierarchy() && (!group || group->alpha() > 0.5f);
    };
    play.WaitForOffer();
    ASSERT_TRUE(play.MountAndRaisePhone());
    EXPECT_TRUE(seen()) << "the first raise before any accept points at Accept";
    ASSERT_TRUE(play.PressOnPhone(true));
    EXPECT_TRUE(hand->activeSelf()) << "the accept shows the hand";
    EXPECT_FALSE(seen()) << "but Accept is gone: the pickup notice is not covered";
}

}  // namespace
