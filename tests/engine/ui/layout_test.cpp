/*
 * Checks the arithmetic that turns layout values into pixels: first the scale factor a
 * CanvasScaler gives its canvas, then the rects a RectTransform derives from anchors, pivot, size
 * and scale. Expected numbers are worked out by hand for a known screen, with y growing upwards.
 * No frame is stepped, so every setter must have its effect by the next read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "ui_test_world.h"

namespace engine {
namespace {

using test::UiWorld;

// The width and height ratios are blended as powers of two. For 3840x540 against 1920x1080 they
// are 2 and 0.5, with logs 1 and -1; match 0.25 gives 0.75 * 1 + 0.25 * -1 = 0.5, so the scale is
// 2^0.5, about 1.414. Expand takes the smaller ratio and Shrink the larger.
TEST(CanvasScalerTest, ScaleWithScreenSizeBlendsInLogSpace) {
    struct Case {
        Vector2 screen, reference;
        ScreenMatchMode mode;
        float match, scale;
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        {{3840, 2160}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.0f},
        {{1280, 720}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.0f / 3.0f},
        // Twice as wide, half as high: width gives 2, height 0.5, the log-space middle is 1.
        {{3840, 540}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        {{3840, 540}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{3840, 540}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 0.5f},
        {{3840, 540}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.25f, std::exp2(0.5f)},
        {{3840, 540}, {1920, 1080}, ScreenMatchMode::Expand, 0.0f, 0.5f},
        {{3840, 540}, {1920, 1080}, ScreenMatchMode::Shrink, 0.0f, 2.0f},
        // A phone in portrait against a landscape reference.
        {{1080, 2340}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
         std::sqrt((1080.0f / 1920.0f) * (2340.0f / 1080.0f))},
    };
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas("c");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    for (const Case& c : cases) {
        // One scaler serves all cases, so each must set all three values or it would inherit those
        // of the case before.
        scaler->setReferenceResolution(c.reference);
        scaler->setScreenMatchMode(c.mode);
        scaler->setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The same scale must reach the canvas when the screen size changes. The canvas size is
        // then in its own units: 3840 pixels at scale 2 are 1920 units.
        ui.input.setScreenSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.screen.x / c.scale, 1e-2f);
    }
    EXPECT_EQ(scaler->ComputeScaleFactor({0, 720}), 1.0f);  // a degenerate screen divides nothing

    LogCapture log;
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    // A zero width and a NaN are each refused with a message and leave the stored value alone,
    // hence the count of 2. A finite match outside 0..1 is clamped instead, so 3 becomes 1.
    scaler->setReferenceResolution({0, 1080});
    scaler->setMatchWidthOrHeight(std::nanf(""));
    Log::SetEcho(echo);
    EXPECT_EQ(scaler->referenceResolution(), Vector2(1920, 1080));  // the last good one
    EXPECT_EQ(log.Count("refused"), 2);
    scaler->setMatchWidthOrHeight(3);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
}

TEST(CanvasScalerTest, ScaledCanvasPlacesElementsInScreenPixels) {
    UiWorld ui;
    ui.input.setScreenSize(2560, 1440);
    Canvas* canvas = ui.MakeCanvas("c");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    // Both ratios are 2, so the match value does not matter. The element's 100..200 by 50..150
    // units become 200..400 by 100..300 pixels, which puts x 390 inside and x 410 outside.
    scaler->setReferenceResolution({1280, 720});
    GameObject* go = ui.MakeElement("e", canvas, {100, 50, 100, 100});
    const Rect r = go->GetComponent<RectTransform>()->worldRect();
    EXPECT_EQ(r, Rect(200, 100, 200, 200));
    EXPECT_EQ(ui.HitAt({390, 290}), "e");
    EXPECT_EQ(ui.HitAt({410, 290}), "none");
}

TEST(RectTransformTest, RectsFromAnchorsPivotAndScale) {
    struct Case {
        const char* name;
        // In the cases the values come as lower anchor, upper anchor, pivot, position relative to
        // the anchors, and size added to the anchor span. Stretched with -20 on a 1280-wide parent
        // gives 1280 - 20 = 1260.
        RectLayout values;
        Vector3 scale;
        float rotationZ;
        Rect local;       // rect()
        Rect screen;      // worldRect() on a 1280x720 overlay
    };
    const Case cases[] = {
        {"defaults: 100 x 100 at the centre", RectLayout{}, {1, 1, 1}, 0, {-50, -50, 100, 100}, {590, 310, 100, 100}},
        {"stretched with 10 px margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, {1, 1, 1}, 0, {-630, -350, 1260, 700}, {10, 10, 1260, 700}},
        {"top-right corner, pivot there",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50}}, {1, 1, 1}, 0, {-200, -50, 200, 50}, {1070, 660, 200, 50}},
        {"bottom strip, stretched in x",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80}}, {1, 1, 1}, 0, {-640, 0, 1280, 80}, {0, 20, 1280, 80}},
        {"scaled about a lower-left pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 40}}, {2, 0.5f, 1}, 0, {0, 0, 100, 40}, {640, 360, 200, 20}},
        {"turned a quarter about its centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {1, 1, 1}, 90, {-100, -50, 200, 100},
         {590, 260, 100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld ui;
        Canvas* canvas = ui.MakeCanvas("c");
        GameObject* go = ui.world.CreateGameObject("e", canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->setValues(c.values);
        go->transform()->setLocalScale(c.scale);
        go->transform()->setLocalEulerAngles({0, 0, c.rotationZ});
        // rect() is in the element's own space with the pivot at the origin, so scale and rotation
        // leave it as it is. worldRect() is the upright box around the result: 200 x 100 turned by
        // 90 degrees covers 100 x 200. Rotation brings rounding, so that one is compared with a
        // tolerance.
        EXPECT_EQ(rt->rect(), c.local);
        const Rect w = rt->worldRect();
        EXPECT_NEAR(w.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(w.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(w.width, c.screen.width, 1e-3f);
        EXPECT_NEAR(w.height, c.screen.height, 1e-3f);
    }
}

TEST(RectTransformTest, CornersNestedSizesAndLocalPoints) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas("c");
    GameObject* panel = ui.MakeElement("panel", canvas, {100, 100, 400, 200}, false);
    GameObject* bar = ui.world.CreateGameObject("bar", panel->transform());
    auto* rt = bar->AddComponent<RectTransform>();
    // The anchors span the panel's full width at half its height. The panel covers x 100..500 and
    // y 100..300, so the bar is 400 - 40 = 360 wide, from 120 to 480, and 20 high about y 200.
    rt->setAnchorMin({0, 0.5f});
    rt->setAnchorMax({1, 0.5f});
    rt->setSizeDelta({-40, 20});  // 20 px in from each side of the panel

    std::array<Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(120, 190, 0));  // bottom-left
    EXPECT_EQ(corners[1], Vector3(120, 210, 0));  // top-left
    EXPECT_EQ(corners[2], Vector3(480, 210, 0));  // top-right
    EXPECT_EQ(corners[3], Vector3(480, 190, 0));  // bottom-right

    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    // The anchors already span 400, so a width of 100 needs a size delta of 100 - 400 = -300.
    // Vertically they coincide, and the delta is the height itself.
    EXPECT_EQ(rt->sizeDelta(), Vector2(-300, 20));
    EXPECT_EQ(rt->rect().width, 100.0f);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, 30);
    EXPECT_EQ(rt->rect().height, 30.0f);

    Vector2 local;
    // Local points count from the pivot, here at screen (300,200). The bar is now 100 wide and
    // covers x 250..350, so 340 is in and 360 is out.
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({310, 205}, local));
    EXPECT_EQ(local, Vector2(10, 5));
    EXPECT_TRUE(rt->ContainsScreenPoint({340, 210}));
    EXPECT_FALSE(rt->ContainsScreenPoint({360, 210}));

    // Edges through offsets keep the anchors.
    rt->setOffsetMin({0, -10});
    rt->setOffsetMax({0, 10});
    EXPECT_EQ(rt->rect(), Rect(-200, -10, 400, 20));
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0.5f));
}

}  // namespace
}  // namespace engine
