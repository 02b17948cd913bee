/*
 * Drives the UI event system with scripted pointers and checks who is hit and who is called. A
 * test builds canvases and elements in a UiWorld, queues pointer input, and calls Step to have it
 * delivered; recorders append each call they hear to one shared log, so the log fixes the order of
 * calls across objects as well as their number. Hit queries answer for the scene as it stands,
 * without a Step. The later tests cover what blocks or lets through a pointer, button state, and
 * world-space canvases reached through a camera ray.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "ui_test_world.h"

namespace engine {
namespace {

using test::DragRecorder;
using test::HoldButton;
using test::UiWorld;
using Log_ = std::vector<std::string>;

// Two overlay canvases over a 1280x720 screen:
//   "base" (order 0): back (whole screen) < left (0,0,200,200) with leftChild (0,0,50,50)
//                     < right (100,0,200,200) < hidden (inactive, 600..800) < offImage (disabled image)
//   "top"  (order 5): badge (1000,500,100,100) and ghost (0,0,300,300, raycastTarget off)
class HitOrderTest : public ::testing::Test {
protected:
    UiWorld ui;
    void SetUp() override {
        // The higher-order canvas is made first: order, not creation, puts it on top.
        Canvas* top = ui.MakeCanvas("top", 5);
        Canvas* base = ui.MakeCanvas("base", 0);
        // Siblings stack in creation order, so these calls must stay in this order: right has to
        // come after left to win the strip x 100..200 that both cover, and back has to come first
        // or it would hide the rest.
        ui.MakeElement("back", base, {0, 0, 1280, 720});
        GameObject* left = ui.MakeElement("left", base, {0, 0, 200, 200});
        ui.MakeElement("leftChild", left, {0, 0, 50, 50});
        ui.MakeElement("right", base, {100, 0, 200, 200});
        ui.MakeElement("hidden", base, {600, 0, 200, 200})->SetActive(false);
        ui.MakeElement("offImage", base, {900, 0, 100, 100})->GetComponent<Image>()->setEnabled(false);
        ui.MakeElement("badge", top, {1000, 500, 100, 100});
        ui.MakeElement("ghost", top, {0, 0, 300, 300})->GetComponent<Image>()->setRaycastTarget(false);
    }
};

TEST_F(HitOrderTest, TopmostRaycastTargetWins) {
    struct Case {
        Vector2 point;
        const char* hit;
    };
    const Case cases[] = {
        {{150, 100}, "right"},     // later sibling over earlier; the ghost above lets it through
        {{50, 100}, "left"},
        {{25, 25}, "leftChild"},   // child over parent
        {{1050, 550}, "badge"},    // canvas of higher order over the full-screen back
        {{700, 100}, "back"},      // inactive objects are not there
        {{950, 50}, "back"},       // nor disabled graphics
        {{640, 400}, "back"},
        {{-1, 100}, "none"},       // off the screen
        {{1280, 100}, "none"},     // the max edge is outside
    };
    for (const Case& c : cases) EXPECT_EQ(ui.HitAt(c.point), c.hit) << c.point.x << "," << c.point.y;

    std::vector<GameObject*> all;
    // The list runs from the topmost hit down. At (150,100) right spans x 100..300 and left
    // 0..200, so both are in it above back; leftChild ends at x 50, and the ghost covers the point
    // but is no raycast target.
    ui.events.RaycastAll({150, 100}, all);
    std::vector<std::string> names;
    for (GameObject* g : all) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"right", "left", "back"}));
}

TEST_F(HitOrderTest, LoweringACanvasOrderOrSwitchingOffItsRaycasterLetsTheOtherThrough) {
    GameObject* top = ui.world.Find("top");
    // Order -1 puts the badge's canvas below base at 0, so the full-screen back wins the same
    // pixel. The order goes back to 5 before the raycaster part, so that the last miss can come
    // from the disabled raycaster alone.
    top->GetComponent<Canvas>()->setSortingOrder(-1);
    EXPECT_EQ(ui.HitAt({1050, 550}), "back");
    top->GetComponent<Canvas>()->setSortingOrder(5);
    top->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(ui.HitAt({1050, 550}), "badge");
    top->GetComponent<GraphicRaycaster>()->setEnabled(false);
    EXPECT_EQ(ui.HitAt({1050, 550}), "back");
}

TEST_F(HitOrderTest, EventsGoToTheNearestHandlerAtOrAboveTheHit) {
    GameObject* left = ui.world.Find("left");
    ui.Record(left);
    auto* second = left->AddComponent<test::PointerRecorder>(&ui.log);  // every handler there hears it
    ui.Tap(0, {25, 25});  // hits leftChild, which has no handler
    // The calls are grouped by event, not by recorder: both recorders hear enter before either
    // hears down. A touch has no hover between taps, so its enter comes with the press and its
    // exit follows the click.
    EXPECT_EQ(ui.log, (Log_{"left:enter", "left:enter", "left:down", "left:down", "left:up", "left:up",
                            "left:click", "left:click", "left:exit", "left:exit"}));

    ui.log.clear();
    second->setEnabled(false);  // disabled components hear nothing
    ui.Tap(0, {25, 25});
    EXPECT_EQ(ui.log, (Log_{"left:enter", "left:down", "left:up", "left:click", "left:exit"}));
}

// ---- press, capture, click --------------------------------------------------------------------

// Two elements side by side on one canvas: a (0,0,100,100) and b (200,0,100,100).
struct TwoElements {
    // Members are initialised in declaration order, and the later ones use ui and canvas, so ui
    // must stay first and canvas second. The gap x 100..200 between the elements holds no target.
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas("hud");
    GameObject* a = ui.MakeElement("a", canvas, {0, 0, 100, 100});
    GameObject* b = ui.MakeElement("b", canvas, {200, 0, 100, 100});
};

// Both events are queued before the single Step, so the press must be handled from the queue and
// not from the pointer's state at the end of the frame, where the finger is already up and the tap
// would be lost.
TEST(PointerRouting, DownAndUpWithinOneFrameClickOnce) {
    TwoElements t;
    t.ui.Record(t.a);
    t.ui.input.QueuePointerDown(0, {50, 50});
    t.ui.input.QueuePointerUp(0, {50, 50});
    t.ui.Step();
    EXPECT_EQ(t.ui.log, (Log_{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
}

// The press captures its element: a hears exactly one up wherever the finger ends and whatever
// happens to a meanwhile. The click needs more, namely that a is still the one hit at the release
// point. The cover in the last case is a later sibling, so it takes the hit at (50,50) and a gets
// its up without a click.
TEST(PointerRouting, ThePressedElementGetsTheRelease) {
    struct Case {
        const char* name;
        // Runs after the step that delivers the press and before the one that delivers the
        // release, so the change meets a finger that is still down.
        std::function<void(TwoElements&)> whileHeld;
        Vector2 release;
        Log_ want;
    };
    const Case cases[] = {
        {"released over it", [](TwoElements&) {}, {60, 60}, {"a:down", "a:up", "a:click"}},
        {"released over another element", [](TwoElements&) {}, {250, 50}, {"a:down", "a:up"}},
        {"released over nothing", [](TwoElements&) {}, {700, 700}, {"a:down", "a:up"}},
        {"hidden while held", [](TwoElements& t) { t.a->SetActive(false); }, {50, 50}, {"a:down", "a:up"}},
        {"its handler disabled while held",
         [](TwoElements& t) { t.a->GetComponent<test::PointerRecorder>()->setEnabled(false); }, {50, 50},
         {"a:down", "a:up"}},
        {"its canvas hidden while held", [](TwoElements& t) { t.canvas->gameObject()->SetActive(false); }, {50, 50},
         {"a:down", "a:up"}},
        {"covered by another element while held",
         [](TwoElements& t) { t.ui.MakeElement("cover", t.canvas, {0, 0, 100, 100}); }, {50, 50}, {"a:down", "a:up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, because whileHeld hides, disables or adds objects that
        // would otherwise leak into the next case.
        TwoElements t;
        t.ui.Record(t.a, false);
        // b is recorded too, so a release or click sent to the element under the finger instead of
        // the pressed one would show up in the log. Hover is left out of both recorders to keep
        // the expected lists to press events.
        t.ui.Record(t.b, false);
        t.ui.input.QueuePointerDown(0, {50, 50});
        t.ui.Step();
        c.whileHeld(t);
        // One frame passes with the changed scene and the finger still down. The log is compared
        // after the release, so the test leaves open whether a hidden or disabled element hears
        // its up here or when the finger lifts.
        t.ui.Step();
        t.ui.input.QueuePointerMove(0, c.release);
        t.ui.input.QueuePointerUp(0, c.release);
        t.ui.Step();
        EXPECT_EQ(t.ui.log, c.want);
    }
}

TEST(PointerRouting, ADestroyedPressTargetMissesTheReleaseQuietly) {
    TwoElements t;
    auto* hold = t.a->AddComponent<HoldButton>();
    t.ui.input.QueuePointerDown(0, {50, 50});
    t.ui.Step();
    // Makes sure the press was really captured before its target goes away; otherwise the rest
    // would pass without testing anything. hold belongs to the destroyed object, so it must not be
    // read after Destroy.
    ASSERT_TRUE(hold->isPressed);
    Destroy(t.a);
    t.ui.Step();
    t.ui.input.QueuePointerUp(0, {50, 50});
    t.ui.Step();  // nothing to call, nothing to crash
    EXPECT_EQ(t.ui.events.GetPointerData(0)->pointerPress.get(), nullptr);
}

TEST(PointerRouting, HoldButtonsHeldByTwoFingersAtOnce) {
    TwoElements t;
    auto* throttle = t.a->AddComponent<HoldButton>();
    auto* steer = t.b->AddComponent<HoldButton>();
    auto* selectable = t.a->AddComponent<Button>();  // counts the fingers on it
    t.ui.input.QueuePointerDown(0, {50, 50});
    t.ui.input.QueuePointerDown(1, {250, 50});
    t.ui.Step();
    EXPECT_TRUE(throttle->isPressed);
    EXPECT_TRUE(steer->isPressed);

    // Finger 1 moves but stays inside b (x 200..300), while finger 0 lifts from a in the same
    // frame. Press state is kept per pointer id, so neither the move nor the other finger's
    // release may end the hold on b.
    t.ui.input.QueuePointerMove(1, {260, 40});
    t.ui.input.QueuePointerUp(0, {50, 50});
    t.ui.Step();
    EXPECT_FALSE(throttle->isPressed);
    EXPECT_TRUE(steer->isPressed);  // the other finger's press is its own

    // Two fingers on the same button: it stays pressed until the last one lifts.
    t.ui.input.QueuePointerDown(2, {10, 10});
    t.ui.input.QueuePointerDown(3, {90, 90});
    t.ui.Step();
    t.ui.input.QueuePointerUp(2, {10, 10});
    t.ui.Step();
    // Finger 2 is up but finger 3 still rests on a. A plain flag cleared by the first up would
    // already read false here.
    EXPECT_TRUE(selectable->isPressed());
    t.ui.input.QueuePointerUp(3, {90, 90});
    t.ui.input.QueuePointerUp(1, {260, 40});
    t.ui.Step();
    EXPECT_FALSE(selectable->isPressed());
    EXPECT_FALSE(steer->isPressed);
}

// QueueReleaseAll ends the press while the finger is still at (50,50) over a, where an ordinary
// pointer up would add a:click. The hold has to end, or the button would stay stuck after the
// window loses focus, but no action may fire.
TEST(PointerRouting, FocusLossReleasesHoldsWithoutClicking) {
    TwoElements t;
    auto* hold = t.a->AddComponent<HoldButton>();
    t.ui.Record(t.a, false);
    t.ui.input.QueuePointerDown(0, {50, 50});
    t.ui.Step();
    t.ui.input.QueueReleaseAll();
    t.ui.Step();
    EXPECT_FALSE(hold->isPressed);
    EXPECT_EQ(t.ui.log, (Log_{"a:down", "a:up"}));
}

TEST(PointerRouting, DragBeginsPastTheThresholdAndStillClicksOverThePress) {
    TwoElements t;
    auto* drag = t.a->AddComponent<DragRecorder>(&t.ui.log);
    // Keeps enter and exit out of the log, so the lists below show the press and drag events
    // alone.
    drag->recordHover = false;
    t.ui.input.QueuePointerDown(0, {20, 50});
    t.ui.input.QueuePointerMove(0, {29, 50});  // 9 px: not yet
    t.ui.Step();
    EXPECT_EQ(t.ui.log, (Log_{"a:down"}));
    t.ui.input.QueuePointerMove(0, {31, 50});  // 11 px from the press
    t.ui.input.QueuePointerMove(0, {40, 55});
    t.ui.input.QueuePointerUp(0, {40, 55});
    t.ui.Step();
    // The move to x 31 passes the threshold and gives both begin-drag and the first drag; the move
    // to (40,55) gives the second. The drag handler is the pressed object itself, so the press is
    // kept and the release over it still clicks, with end-drag last.
    EXPECT_EQ(t.ui.log, (Log_{"a:down", "a:begin-drag", "a:drag", "a:drag", "a:up", "a:click", "a:end-drag"}));
    // The delta is measured from the previous move, not from the press: (40,55) minus (31,50) is
    // (9,5), whereas from the press at (20,50) it would be (20,5).
    EXPECT_EQ(drag->lastDelta, Vector2(9, 5));
}

TEST(PointerRouting, ADragHandledByAParentTakesThePressOver) {
    TwoElements t;
    auto* area = t.a->AddComponent<DragRecorder>(&t.ui.log);
    area->recordHover = false;
    GameObject* knob = t.ui.MakeElement("knob", t.a, {0, 0, 50, 50});
    t.ui.Record(knob, false);
    t.ui.input.QueuePointerDown(0, {10, 10});
    t.ui.input.QueuePointerMove(0, {30, 10});
    t.ui.input.QueuePointerUp(0, {30, 10});  // back over the knob: no click, the drag had it
    t.ui.Step();
    // knob hears the down because it is the nearest press handler, but it handles no drag, so the
    // 20 px move starts one on its parent a. knob gets its up at that moment, between begin-drag
    // and the first drag, and the real release then brings just end-drag.
    EXPECT_EQ(t.ui.log, (Log_{"knob:down", "a:begin-drag", "knob:up", "a:drag", "a:end-drag"}));
}

TEST(PointerRouting, MouseHoverEntersAndExitsAlongTheHierarchy) {
    TwoElements t;
    GameObject* inner = t.ui.MakeElement("inner", t.a, {0, 0, 50, 50});
    t.ui.Record(t.a);
    t.ui.Record(inner);
    t.ui.input.QueuePointerMove(kMouseLeftPointerId, {75, 75});  // a only
    t.ui.input.QueuePointerMove(kMouseLeftPointerId, {25, 25});  // into inner, still inside a
    t.ui.input.QueuePointerMove(kMouseLeftPointerId, {250, 50}); // out of both
    t.ui.Step();
    // Moving from a into its child inner brings no a:exit, since the pointer is still inside a's
    // hierarchy. Leaving both exits the child before the parent. The three moves share one Step,
    // so each queued move must be handled by itself; going by the last position alone would log
    // nothing.
    EXPECT_EQ(t.ui.log, (Log_{"a:enter", "inner:enter", "inner:exit", "a:exit"}));
    EXPECT_TRUE(t.ui.events.IsPointerOverGameObject());  // over b, a graphic without handlers
    t.ui.input.QueuePointerMove(kMouseLeftPointerId, {700, 700});
    t.ui.Step();
    EXPECT_FALSE(t.ui.events.IsPointerOverGameObject());
    EXPECT_FALSE(t.ui.events.IsPointerOverGameObject(5));  // a finger never seen
}

// ---- what receives no pointer ------------------------------------------------------------------

TEST(PointerRouting, InvisibleGroupsAndZeroScaleLetPointersThrough) {
    struct Case {
        const char* name;
        std::function<void(UiWorld&, GameObject* panel, GameObject* button)> setup;
        const char* hit;
    };
    // Group alpha lets pointers through when the product along the hierarchy is exactly 0, so 0.01
    // still blocks while 0.5 * 0 does not. A disabled group counts for nothing, and a child group
    // that ignores its parents cuts off the panel's 0.
    const Case cases[] = {
        {"plain", [](UiWorld&, GameObject*, GameObject*) {}, "button"},
        {"group alpha 0", [](UiWorld&, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->setAlpha(0); },
         "back"},
        {"group alpha 0.01",
         [](UiWorld&, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->setAlpha(0.01f); }, "button"},
        {"groups multiply to 0",
         [](UiWorld&, GameObject* p, GameObject* b) {
             p->AddComponent<CanvasGroup>()->setAlpha(0.5f);
             b->AddComponent<CanvasGroup>()->setAlpha(0);
         },
         "back"},
        {"child group ignores the invisible parent",
         [](UiWorld&, GameObject* p, GameObject* b) {
             p->AddComponent<CanvasGroup>()->setAlpha(0);
             b->AddComponent<CanvasGroup>()->setIgnoreParentGroups(true);
         },
         "button"},
        {"group disabled",
         [](UiWorld&, GameObject* p, GameObject*) {
             auto* g = p->AddComponent<CanvasGroup>();
             g->setAlpha(0);
             g->setEnabled(false);
         },
         "button"},
        {"blocksRaycasts off",
         [](UiWorld&, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); }, "back"},
        {"panel scaled to zero", [](UiWorld&, GameObject* p, GameObject*) { p->transform()->setLocalScale({0, 0, 1}); },
         "back"},
        {"button scaled to zero in x",
         [](UiWorld&, GameObject*, GameObject* b) { b->transform()->setLocalScale({0, 1, 1}); }, "back"},
        {"popped halfway: the scaled rect shrinks about its pivot",
         [](UiWorld&, GameObject*, GameObject* b) { b->transform()->setLocalScale({0.5f, 0.5f, 1}); }, "back"},
        {"button hidden", [](UiWorld&, GameObject*, GameObject* b) { b->SetActive(false); }, "back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld ui;
        Canvas* canvas = ui.MakeCanvas("hud");
        ui.MakeElement("back", canvas, {0, 0, 1280, 720});
        // The panel is no raycast target itself: with the button hidden, the probe lies inside the
        // panel and still reaches back.
        GameObject* panel = ui.MakeElement("panel", canvas, {100, 100, 400, 400}, false);
        // The button's rect is relative to the panel, so on screen it covers 100..500 in both
        // axes. Halved about its lower-left pivot it covers 100..300, and the probe at 480 falls
        // on back.
        GameObject* button = ui.MakeElement("button", panel, {0, 0, 400, 400});
        auto* hold = button->AddComponent<HoldButton>();
        c.setup(ui, panel, button);
        // Near the upper-right corner: halving the button about its lower-left pivot leaves it.
        const Vector2 probe{480, 480};
        EXPECT_EQ(ui.HitAt(probe), c.hit);
        ui.input.QueuePointerDown(0, probe);
        ui.Step();
        // The press must agree with the hit query. back is not an ancestor of the button, so a
        // press that lands on it cannot bubble to the hold handler.
        EXPECT_EQ(hold->isPressed, std::string(c.hit) == "button");
    }
}

TEST(PointerRouting, NonInteractableButtonsDoNotClick) {
    struct Case {
        const char* name;
        // Gets just the button; the group case climbs to the panel through the button's parent, so
        // the button has to stay a direct child of the panel.
        std::function<void(Button&)> setup;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", [](Button&) {}, 1},
        {"not interactable", [](Button& b) { b.setInteractable(false); }, 0},
        {"group not interactable",
         [](Button& b) { b.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->setInteractable(false); }, 0},
        {"disabled", [](Button& b) { b.setEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld ui;
        Canvas* canvas = ui.MakeCanvas("hud");
        GameObject* panel = ui.MakeElement("panel", canvas, {0, 0, 500, 500}, false);
        auto* button = ui.MakeElement("button", panel, {0, 0, 100, 100})->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        c.setup(*button);
        ui.Tap(0, {50, 50});
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(PointerRouting, ButtonTintFollowsPressAndInteractable) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas("hud");
    GameObject* go = ui.MakeElement("button", canvas, {0, 0, 100, 100});
    Image* image = go->GetComponent<Image>();
    image->setColor(Color(1, 0, 0, 1));
    auto* button = go->AddComponent<Button>();
    ui.input.QueuePointerDown(0, {50, 50});
    ui.Step();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    // The tint is kept apart from the image's own colour. If a press wrote into color() instead,
    // the red set above would be lost with the first state change.
    EXPECT_EQ(image->tint(), button->colors().pressedColor);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));  // the authored colour survives presses
    ui.input.QueuePointerUp(0, {50, 50});
    ui.Step();
    EXPECT_EQ(image->tint(), button->colors().normalColor);
    // The group sits on the canvas, two levels of state away from the image, and no Step follows:
    // the button has to hear of a change in an ancestor's group by itself.
    canvas->gameObject()->AddComponent<CanvasGroup>()->setInteractable(false);
    EXPECT_EQ(image->tint(), button->colors().disabledColor);  // at once, not at the next event
}

// ---- world space --------------------------------------------------------------------------------

// An orthographic camera looking down +z from z = 0: screen pixel (640, 360) is the world
// origin's line of sight, 100 pixels are one metre.
class FakeCamera : public Component, public ScreenRayProvider {
public:
    // Pixel (689,360) gives a ray at x = 0.49 and (691,360) one at x = 0.51. The rays are
    // parallel, so a canvas's distance does not change where it is hit, and they start at z = 0,
    // so a canvas at z = -10 lies behind them.
    bool ScreenPointToRay(const Vector2& p, Ray& ray) const override {
        ray = Ray(Vector3((p.x - 640) / 100, (p.y - 360) / 100, 0), Vector3(0, 0, 1));
        return true;
    }
};

TEST(WorldSpaceCanvas, HitThroughTheCameraRay) {
    struct Case {
        const char* name;
        Vector2 screen;
        float canvasZ;
        bool withCamera;
        const char* hit;
    };
    const Case cases[] = {
        {"centre", {640, 360}, 10, true, "phone"},
        {"inside the right edge", {689, 360}, 10, true, "phone"},
        {"past the right edge", {691, 360}, 10, true, "none"},
        {"behind the camera", {640, 360}, -10, true, "none"},
        {"no camera", {640, 360}, 10, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld ui;
        GameObject* camGo = ui.world.CreateGameObject("camera");
        auto* camera = camGo->AddComponent<FakeCamera>();
        Canvas* canvas = ui.MakeCanvas("phoneCanvas");
        canvas->setRenderMode(RenderMode::WorldSpace);
        // At the scale set below the canvas is 4 x 2 metres. The pixel past the phone's edge, 0.51
        // m from the centre, is therefore still on the canvas, but a canvas without a graphic is
        // no target.
        canvas->GetComponent<RectTransform>()->setSizeDelta({400, 200});
        canvas->transform()->setPosition({0, 0, c.canvasZ});
        canvas->transform()->setLocalScale({0.01f, 0.01f, 0.01f});  // one canvas unit is a centimetre
        if (c.withCamera) canvas->setWorldCamera(camera);
        // Centred 100 x 100 element: half a metre each side of the origin.
        GameObject* phone = ui.world.CreateGameObject("phone", canvas->transform());
        // A fresh RectTransform is 100 x 100 units about the parent's centre, which is where the
        // half metre on each side comes from: 50 units * 0.01.
        phone->AddComponent<RectTransform>();
        phone->AddComponent<Image>();
        auto* hold = phone->AddComponent<HoldButton>();
        EXPECT_EQ(ui.HitAt(c.screen), c.hit);
        ui.input.QueuePointerDown(0, c.screen);
        ui.Step();
        EXPECT_EQ(hold->isPressed, std::string(c.hit) == "phone");
    }
}

// The sorting orders are set against the expected result, 100 for the world canvas and -100 for
// the overlay, so the overlay can win only if the render mode is compared before the order.
TEST(WorldSpaceCanvas, OverlaysStayAboveAndNonCamerasAreRefused) {
    UiWorld ui;
    auto* camera = ui.world.CreateGameObject("camera")->AddComponent<FakeCamera>();
    Canvas* world = ui.MakeCanvas("world", 100);
    world->setRenderMode(RenderMode::WorldSpace);
    world->transform()->setPosition({0, 0, 5});
    world->setWorldCamera(camera);
    world->GetComponent<RectTransform>()->setSizeDelta({10, 10});
    world->gameObject()->AddComponent<Image>();  // the canvas object itself is a graphic
    Canvas* overlay = ui.MakeCanvas("overlay", -100);
    ui.MakeElement("hudButton", overlay, {600, 300, 100, 100});
    EXPECT_EQ(ui.HitAt({640, 360}), "hudButton");
    std::vector<GameObject*> all;
    ui.events.RaycastAll({640, 360}, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->name(), "world");

    LogCapture log;
    // The refusal below logs a message that is expected here, so echo is off while it happens and
    // then returns to its earlier value rather than to a fixed one.
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    // setWorldCamera takes a component that need not be a camera, and checks whether it can give
    // screen rays. A HoldButton cannot, so the call is refused and the camera set before stays.
    world->setWorldCamera(ui.world.CreateGameObject("notACamera")->AddComponent<HoldButton>());
    Log::SetEcho(echo);
    EXPECT_TRUE(log.Contains("cannot give screen rays"));
    EXPECT_EQ(world->worldCamera(), camera);
}

}  // namespace
}  // namespace engine
