/*
 * Drives buttons, sliders, toggles and filled images in a small UI world and checks both the state
 * they keep and the events they send. Pointer tests put an element on a canvas and then tap it, or
 * queue pointer input and call Step before reading the result. Tests of plain values need no
 * canvas and call the setters directly. Listeners write into local counters or vectors, which
 * shows how often an event fired and with what value. Where input is meant to be refused, log echo
 * is turned off and put back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "ui_test_world.h"

namespace engine {
namespace {

using test::UiWorld;

// A scene component the scene builder binds a button to.
class Counter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(ButtonTest, RemoveAllListenersKeepsTheSceneBound) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas("hud");
    auto* button = ui.MakeElement("pause", canvas, {0, 0, 100, 100})->AddComponent<Button>();
    auto* scene = ui.world.CreateGameObject("manager")->AddComponent<Counter>();
    auto* doomed = ui.world.CreateGameObject("doomed")->AddComponent<Counter>();
    // Persistent listeners stand for what the scene wires up, AddListener for what the game adds
    // at run time. RemoveAllListeners may clear only the second kind.
    button->onClick.AddPersistentListener(scene, &Counter::Hit);
    button->onClick.AddPersistentListener(doomed, &Counter::Hit);
    int runtime = 0;
    button->onClick.AddListener([&] { ++runtime; });

    ui.Tap(0, {50, 50});
    EXPECT_EQ(scene->hits, 1);
    EXPECT_EQ(runtime, 1);

    button->onClick.RemoveAllListeners();
    Destroy(doomed->gameObject());
    // Destroy takes effect at the end of a frame, so this step has to pass before the next tap
    // meets a listener whose object is gone.
    ui.Step();
    ui.Tap(0, {50, 50});
    EXPECT_EQ(scene->hits, 2);   // scene wiring survives
    EXPECT_EQ(runtime, 1);       // what the game added is gone
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 2);  // the dead one is skipped, not removed
}

TEST(ButtonTest, AListenerThatRemovesListenersDoesNotDisturbTheClick) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas("hud");
    auto* button = ui.MakeElement("b", canvas, {0, 0, 100, 100})->AddComponent<Button>();
    int first = 0, second = 0;
    // Empties the list while the click is still going through it, and removes itself as well.
    button->onClick.AddListener([&] {
        ++first;
        button->onClick.RemoveAllListeners();
    });
    button->onClick.AddListener([&] { ++second; });
    ui.Tap(0, {50, 50});
    // The first tap has removed both listeners, so this one reaches neither and the counts stay at
    // 1.
    ui.Tap(0, {50, 50});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // the click ran the list as it was when it started
}

TEST(SliderTest, SettingTheValueClampsRoundsAndNotifiesOnChange) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        // Set one after the other on the same slider, which starts at 0.
        std::vector<float> sets;
        float value;
        int notifications;
    };
    // A notification stands for a change of the stored value, after clamping and rounding. Setting
    // 3.6 and then 4.2 on a whole-number slider stores 4 both times, so the listener hears it
    // once.
    const Case cases[] = {
        {"inside", 0, 1, false, {0.25f}, 0.25f, 1},
        {"clamped above", 0, 1, false, {3}, 1, 1},
        {"clamped below", 0, 1, false, {-3}, 0, 0},  // starts at 0: no change, no call
        {"the same value twice", 0, 1, false, {0.5f, 0.5f}, 0.5f, 1},
        {"two values clamped to the same end", 0, 1, false, {2, 5}, 1, 1},
        {"whole numbers round", 0, 10, true, {3.4f}, 3, 1},
        {"whole numbers round up", 0, 10, true, {3.6f}, 4, 1},
        {"whole numbers: a rounded repeat is no change", 0, 10, true, {3.6f, 4.2f}, 4, 1},
        {"NaN is refused", 0, 1, false, {std::nanf("")}, 0, 0},
    };
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld ui;
        auto* slider = ui.world.CreateGameObject("volume")->AddComponent<Slider>();
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        std::vector<float> heard;
        // Added after the range is set up, so that only the values in sets can be heard.
        slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
        for (float v : c.sets) slider->setValue(v);
        EXPECT_EQ(slider->value(), c.value);
        ASSERT_EQ(static_cast<int>(heard.size()), c.notifications);
        // Rows without a notification leave the vector empty, and back() must not be called on it.
        if (!heard.empty()) {
            EXPECT_EQ(heard.back(), c.value);
        }
    }
    Log::SetEcho(echo);
}

TEST(SliderTest, WithoutNotifyAndRangeChanges) {
    UiWorld ui;
    auto* slider = ui.world.CreateGameObject("volume")->AddComponent<Slider>();
    int calls = 0;
    slider->onValueChanged.AddListener([&](float) { ++calls; });
    // Changes the value without a call. The calls counted below therefore come from the two later
    // changes of the rules, each of which moves the value.
    slider->SetValueWithoutNotify(0.8f);
    EXPECT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(calls, 0);
    slider->setMaxValue(0.5f);  // the range moves under the value: it follows and tells
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(calls, 1);
    slider->setWholeNumbers(true);  // 0.5 rounds to the even 0
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(calls, 2);
}

TEST(SliderTest, PressAndDragSetTheValueAndMoveTheFill) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas("hud");
    // The slider covers x from 100 to 300, so a pointer at x gives (x - 100) / 200 of the range,
    // which setMaxValue makes 0 to 10.
    GameObject* go = ui.MakeElement("slider", canvas, {100, 100, 200, 20});
    auto* slider = go->AddComponent<Slider>();
    // The fill sits in an area stretched over the slider. The slider shows its value by moving the
    // right anchor of the fill, so a quarter of the range puts it at 0.25.
    GameObject* fillArea = ui.world.CreateGameObject("fillArea", go->transform());
    fillArea->AddComponent<RectTransform>()->StretchToParent();
    GameObject* fill = ui.world.CreateGameObject("fill", fillArea->transform());
    auto* fillRect = fill->AddComponent<RectTransform>();
    fill->AddComponent<Image>();
    slider->setFillRect(fillRect);
    slider->setMaxValue(10);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // (150 - 100) / 200 = 0.25, so the press alone sets 2.5 without any drag.
    ui.input.QueuePointerDown(0, {150, 110});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.25f);
    // Two pixels are 0.01 of the width, or 0.1 in value. No minimum distance has to be covered
    // before the drag counts.
    ui.input.QueuePointerMove(0, {152, 110});  // follows from the first pixel
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 2.6f);
    // Only x matters once the drag has begun: 150 / 200 * 10 = 7.5, however far the pointer is
    // above or below.
    ui.input.QueuePointerMove(0, {250, 500});  // off the slider: still dragging it
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Far beyond the right end, so the value stops at the maximum. The release arrives in the same
    // step and at the same place and adds no further change.
    ui.input.QueuePointerMove(0, {900, 110});
    ui.input.QueuePointerUp(0, {900, 110});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // One call each for 2.5, 2.6, 7.5 and 10.
    EXPECT_EQ(heard.size(), 4u);

    slider->setInteractable(false);
    // On an interactable slider this tap would set 2.5 again.
    ui.Tap(0, {150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST(ToggleTest, ClickFlipsAndShowsTheCheck) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas("hud");
    GameObject* go = ui.MakeElement("music", canvas, {0, 0, 50, 50});
    auto* toggle = go->AddComponent<Toggle>();
    auto* check = ui.MakeElement("check", go, {0, 0, 50, 50})->GetComponent<Image>();
    // The check covers the whole toggle, so it is taken out of hit testing to let the tap reach
    // the toggle below it.
    check->setRaycastTarget(false);
    toggle->setGraphic(check);
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // A new toggle is on, so the first tap turns it off and hides the check.
    ui.Tap(0, {25, 25});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    // Skips the listeners but still updates the graphic, which is why the check shows again while
    // heard keeps its single entry.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST(ImageTest, FillAmountAndOriginStayValid) {
    UiWorld ui;
    auto* image = ui.world.CreateGameObject("fuel")->AddComponent<Image>();
    LogCapture log;
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    struct Case {
        float set, read;
    };
    for (const Case& c : {Case{0.3f, 0.3f}, Case{-0.2f, 0.0f}, Case{1.7f, 1.0f}, Case{std::nanf(""), 1.0f}}) {
        // Starts each case from a full image. NaN has no nearest valid value, so the previous fill
        // is kept, and the 1.0 read back is this one.
        image->setFillAmount(1.0f);
        image->setFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.read) << c.set;
    }
    image->setFillMethod(Image::FillMethod::Radial360);
    image->setFillOrigin(Image::Origin360::Left);
    EXPECT_EQ(image->fillOrigin(), 3);
    // The valid origins depend on the fill method, so changing the method has to replace an origin
    // that no longer fits.
    image->setFillMethod(Image::FillMethod::Horizontal);  // 3 is not a horizontal origin
    EXPECT_EQ(image->fillOrigin(), Image::OriginHorizontal::Left);
    // Also outside the horizontal origins. It is turned down and the origin stays at 0.
    image->setFillOrigin(2);
    EXPECT_EQ(image->fillOrigin(), 0);
    Log::SetEcho(echo);
    // Both wordings are added up. Two lines are expected for the whole test, so not every value
    // that was corrected above gets logged.
    EXPECT_EQ(log.Count("refused") + log.Count("not valid"), 2);
}

}  // namespace
}  // namespace engine
