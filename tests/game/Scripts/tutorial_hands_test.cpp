// The tutorial hands: the tap hand circles counter-clockwise starting one radius to the right of
// where it stood; the drag hand circles, drags up and down and is back at its start at the end of
// every 3 s cycle and after Stop.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "engine/ui/rect_transform.h"
#include "game/Scripts/tutorial_hands.h"

using namespace engine;

namespace {

template <class Hand>
Hand* MakeHand(Simulation& sim, Vector2 at, RectTransform*& rect) {
    SceneBuildScope scope(sim.world());
    GameObject* hint = sim.world().CreateGameObject("Hint");
    GameObject* hand = sim.world().CreateGameObject("Hand", hint->transform());
    rect = hand->AddComponent<RectTransform>();
    rect->setAnchoredPosition(at);
    Hand* h = hint->AddComponent<Hand>();
    h->hand = rect;
    return h;
}

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.5f) << what;
    EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

TEST(TutorialHands, TheTapHandCirclesFromOneRadiusRightOfItsStart) {
    Simulation sim;
    RectTransform* rect = nullptr;
    TutorialHandCircle* hand = MakeHand<TutorialHandCircle>(sim, {100, 50}, rect);
    sim.Frame(0.0001f);
    ExpectNear(rect->anchoredPosition(), {180, 50}, "start: r to the right");
    sim.Seconds(0.3);  // a quarter turn of 1.2 s: counter-clockwise, so up
    ExpectNear(rect->anchoredPosition(), {100, 130}, "a quarter turn");
    hand->Stop();
    const Vector2 stopped = rect->anchoredPosition();
    sim.Seconds(0.5);
    EXPECT_EQ(rect->anchoredPosition(), stopped) << "Stop leaves it where it was";
}

TEST(TutorialHands, TheDragHandIsBackAtItsStartAfterEveryCycleAndAfterStop) {
    Simulation sim;
    RectTransform* rect = nullptr;
    ScreenDragTutHand* hand = MakeHand<ScreenDragTutHand>(sim, {0, 0}, rect);
    sim.Frame(0.0001f);
    sim.Seconds(1.2 + 0.6 - 0.0001);  // the circle, then the leg up
    ExpectNear(rect->anchoredPosition(), {0, 60}, "top of the first leg");
    sim.Seconds(0.6);
    ExpectNear(rect->anchoredPosition(), {0, -60}, "bottom of the second leg");
    sim.Seconds(0.6 + 3.0);  // the rest of this cycle and one more
    ExpectNear(rect->anchoredPosition(), {0, 60}, "the cycle repeats: 3 s later at the same point");
    hand->Stop();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
