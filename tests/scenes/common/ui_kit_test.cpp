// The kit's interface pieces: rects that land where their numbers say, rows and cells that
// follow one another, and elements that a pointer works as a player would (the label of a
// button never steals its click, a check box flips, a slider follows the finger inside its
// insets).
#include <gtest/gtest.h>

#include <array>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "scenes/common/ui_elements.h"
#include "scenes/common/ui_layout.h"

using namespace engine;
namespace kit = scenes::kit;

namespace {

// Checks layout numbers first as plain values, then as elements on a live canvas. The layout tests
// read anchored positions and sizes directly and need no frame. The element tests share a fixture
// that makes a canvas before each test; they build an element, run a frame, and only then read
// screen rects or send the pointer. Layout values are in reference pixels, so they are multiplied
// by the canvas's scale factor wherever they meet screen pixels.
TEST(KitLayoutTest, StretchedRectsKeepTheirInsets) {
    struct Case {
        Vector2 low, high;
    };
    // The last two cases differ on each side, so swapped sides or axes would show.
    const Case cases[] = {{{0, 0}, {0, 0}}, {{4, 4}, {4, 4}}, {{15, 12}, {15, 12}}, {{10, 0}, {0, 30}}, {{0, 5}, {7, 0}}};
    World world;
    GameObject* parent = kit::Element(world, "Parent", nullptr, kit::BottomLeft(0, 0, 200, 100));
    for (const Case& c : cases) {
        auto* rt = kit::Element(world, "Child", parent->transform(), kit::Stretched(c.low, c.high))
                       ->GetComponent<RectTransform>();
        EXPECT_EQ(rt->offsetMin(), c.low);
        // The upper offset is measured from the parent's top right corner, so an inset is negative
        // there. For {0, 5} and {7, 0} it is (-7, 0), and the rect is 200 - 7 = 193 wide and 100 -
        // 5 = 95 high.
        EXPECT_EQ(rt->offsetMax(), -c.high);
        EXPECT_FLOAT_EQ(rt->rect().width, 200 - c.low.x - c.high.x);
        EXPECT_FLOAT_EQ(rt->rect().height, 100 - c.low.y - c.high.y);
    }
}

TEST(KitLayoutTest, StacksAndGridsStepFromTheFirstItem) {
    // Each step is the item's height plus the gap, 60 + 10 = 70, so row 3 sits at -100 - 3 * 70 =
    // -310.
    const kit::Stack rows = kit::Stack::Down(kit::TopLeft(20, -100, 300, 60), 10);
    EXPECT_EQ(rows[0].anchoredPosition, Vector2(20, -100));
    EXPECT_EQ(rows[3].anchoredPosition, Vector2(20, -310));
    EXPECT_EQ(rows[3].sizeDelta, Vector2(300, 60));
    EXPECT_EQ(rows[3].anchorMin, kit::anchor::kTopLeft);

    // Cells step 110 across and 70 down, filling a row of three first: index 7 is row 2, column 1,
    // at (110, -140).
    const kit::Grid cells{kit::TopLeft(0, 0, 100, 50), {10, 20}, 3};
    struct Case {
        int index;
        Vector2 at;
    };
    for (const Case& c : {Case{0, {0, 0}}, Case{2, {220, 0}}, Case{3, {0, -70}}, Case{7, {110, -140}}})
        EXPECT_EQ(cells[c.index].anchoredPosition, c.at) << "cell " << c.index;
    // Dividing an index by zero columns would be undefined, so this pins the fallback. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((kit::Grid{kit::TopLeft(0, 0, 100, 50), {10, 20}, 0}[2].anchoredPosition), Vector2(0, -140))
        << "no columns reads as one column";
}

class KitElementsTest : public ::testing::Test {
protected:
    // Must stay declared before the world reference, which is initialised from it; members are set
    // up in declaration order.
    Simulation sim;
    World& world = sim.world();
    Transform* canvas = nullptr;

    void SetUp() override { canvas = kit::ScreenCanvas(world, "Canvas")->transform(); }
    // A click that fails is a fatal failure but leaves only this helper, and the calling test
    // carries on. The frame afterwards lets the click's effects settle before the caller checks
    // them.
    void Tap(const Component* element) {
        ASSERT_TRUE(sim.Click(element->gameObject()));
        sim.Frame();
    }
};

TEST_F(KitElementsTest, PinnedRectsSitAtTheirCorner) {
    GameObject* hint = kit::Element(world, "Hint", canvas, kit::TopLeft(20, -16, 300, 40));
    GameObject* box = kit::Element(world, "Box", canvas, kit::Pinned(kit::anchor::kBottomRight, -10, 10, 50, 30));
    sim.Frame();
    const Rect h = hint->GetComponent<RectTransform>()->worldRect();
    const Rect b = box->GetComponent<RectTransform>()->worldRect();
    const Vector2 screen = canvas->GetComponent<Canvas>()->screenSize();
    const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
    EXPECT_NEAR(h.x, 20 * scale, 0.01f);
    // The y axis grows upward, so the top edge is y plus height, and the -16 given above means 16
    // below the top of the screen.
    EXPECT_NEAR(h.y + h.height, screen.y - 16 * scale, 0.01f);
    EXPECT_NEAR(b.x + b.width, screen.x - 10 * scale, 0.01f);
    EXPECT_NEAR(b.y, 10 * scale, 0.01f);
}

struct ClickCounter final : Component {
    int clicks = 0;
    void OnClick() { ++clicks; }
};

TEST_F(KitElementsTest, TextButtonRunsItsHandlerThroughItsLabel) {
    auto* counter = world.CreateGameObject("Counter")->AddComponent<ClickCounter>();
    Button* button = kit::TextButton(world, "Go", canvas, kit::BottomLeft(40, 40, 200, 80), "Go", {}, counter,
                                     &ClickCounter::OnClick);
    int lambdaClicks = 0;
    Button* other = kit::TextButton(world, "Other", canvas, kit::BottomLeft(400, 40, 200, 80), "Other", {}, counter,
                                    [&] { ++lambdaClicks; });
    sim.Frame();
    ASSERT_NE(kit::ButtonLabel(*button), nullptr);
    EXPECT_EQ(kit::ButtonLabel(*button)->text(), "Go");
    EXPECT_EQ(kit::ButtonLabel(*counter), nullptr) << "no label below";
    Tap(button);
    EXPECT_EQ(counter->clicks, 1) << "the label over the button does not take the hit";
    // Clears the listeners added at run time; the handler given to TextButton has to survive it,
    // so the next tap still counts.
    button->onClick.RemoveAllListeners();
    Tap(button);
    EXPECT_EQ(counter->clicks, 2) << "the handler is bound in the scene";
    Tap(other);
    EXPECT_EQ(lambdaClicks, 1);
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(KitElementsTest, CheckBoxFlipsOnATapOnTheBoxOrTheWords) {
    Toggle* toggle = kit::CheckBox(world, "Sound", canvas, kit::BottomLeft(40, 200, 300, 40), "Sound", true);
    std::vector<bool> changes;
    // Added after the box is built already on, so the list holds just the changes made by taps.
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    sim.Frame();
    EXPECT_TRUE(toggle->isOn());
    Tap(toggle);  // the middle of the element is over the words
    EXPECT_FALSE(toggle->isOn());
    const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
    // Aims 20 pixels in from the element's left edge and halfway up its height of 40, which is
    // over the box and not the words.
    const Vector2 box{(40 + 20) * scale, (200 + 20) * scale};
    sim.PointerDown(0, box);
    sim.PointerUp(0, box);
    sim.Frame();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(KitElementsTest, SliderFollowsThePointerInsideItsInsets) {
    Slider* slider = kit::SliderBar(world, "Volume", canvas, kit::BottomLeft(100, 100, 430, 40), {.inset = 15});
    sim.Frame();
    const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
    struct Case {
        float x;  // reference pixels along the track
        float value;
    };
    // The handle travels from 15 to 415: 400 pixels for the whole range.
    for (const Case& c : {Case{115, 0.25f}, Case{315, 0.75f}, Case{5, 0}, Case{425, 1}}) {
        // Inside the insets the value is (x - 15) / 400, so 115 gives 0.25 and 315 gives 0.75.
        // Presses at 5 and 425 land in the insets and are held to 0 and 1. The y of 120 is the
        // middle of the bar.
        const Vector2 at{(100 + c.x) * scale, 120 * scale};
        sim.PointerDown(0, at);
        sim.Frame();
        sim.PointerUp(0, at);
        sim.Frame();
        EXPECT_NEAR(slider->value(), c.value, 0.01f) << "at " << c.x;
    }
}

}  // namespace
