/*
 * Builds the riding canvas from the scene's fixed button rectangles and hands back pointers to its
 * buttons. One panel helper makes the image and label of each button, and the hold and click
 * helpers add their own component to the same object. The handles are wired afterwards: the hold
 * buttons into a bike's input here, the click buttons by the scene.
 */
#include "scenes/bike_test/bike_test_hud.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/bike_test/bike_test_scene.h"

namespace scenes::bike_test {

namespace {

using namespace engine;
using L = BikeTestLayout;

GameObject* Panel(World& world, Transform* canvas, const L::ButtonRect& r, const Color& colour, const char* label,
                  int fontSize) {
    GameObject* go = world.CreateGameObject(r.name, canvas);
    auto* rt = go->AddComponent<RectTransform>();
    RectLayout v;
    // Anchors and pivot share the bottom left, so x and y place the panel's lower left corner: the
    // left steering pad ends at 40 + 150 = 190, 20 short of the right one at 210.
    v.anchorMin = v.anchorMax = {0, 0};
    v.pivot = {0, 0};
    v.anchoredPosition = {r.x, r.y};
    v.sizeDelta = {r.w, r.h};
    rt->setValues(v);
    go->AddComponent<Image>()->setColor(colour);

    GameObject* text = world.CreateGameObject("Label", go->transform());
    text->AddComponent<RectTransform>()->StretchToParent();
    auto* t = text->AddComponent<Text>();
    t->setText(label);
    t->setFontSize(fontSize);
    t->setColor(Color(1, 1, 1, 0.9f));
    t->setAlignment(TextAnchor::MiddleCenter);
    // The label covers the whole panel; out of raycasts, it leaves the pointer to the image on the
    // object that carries the button.
    t->setRaycastTarget(false);
    return go;
}

Torvik_Pro::UiButton_Torvik_Pro* HoldButton(World& world, Transform* canvas, const L::ButtonRect& r,
                                            const char* label) {
    return Panel(world, canvas, r, Color(0.1f, 0.1f, 0.12f, 0.45f), label, 26)
        ->AddComponent<Torvik_Pro::UiButton_Torvik_Pro>();
}

Button* ClickButton(World& world, Transform* canvas, const L::ButtonRect& r, const char* label) {
    return Panel(world, canvas, r, Color(0.12f, 0.2f, 0.32f, 0.7f), label, 22)->AddComponent<Button>();
}

}  // namespace

BikeTestHud BuildBikeTestHud(World& world) {
    GameObject* root = world.CreateGameObject("HUD");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->setSortingOrder(10);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({L::kReferenceWidth, L::kReferenceHeight});
    // Weighs width and height equally. At 1920 x 1080 both ratios to the reference are 1.5, so the
    // weight matters only at other aspect ratios.
    scaler->setMatchWidthOrHeight(0.5f);
    Transform* c = root->transform();

    BikeTestHud hud;
    hud.steerLeft = HoldButton(world, c, L::kSteerLeft, "Left");
    hud.steerRight = HoldButton(world, c, L::kSteerRight, "Right");
    hud.reverse = HoldButton(world, c, L::kReverse, "Brake");
    hud.accelerate = HoldButton(world, c, L::kAccelerate, "Throttle");
    hud.handBrake = HoldButton(world, c, L::kHandBrake, "Hand brake");
    hud.wheelie = HoldButton(world, c, L::kWheelie, "Wheelie");
    hud.previousBike = ClickButton(world, c, L::kPreviousBike, "< Bike");
    hud.nextBike = ClickButton(world, c, L::kNextBike, "Bike >");
    hud.resetBike = ClickButton(world, c, L::kResetBike, "Reset");

    GameObject* hint = world.CreateGameObject("KeysHint", c);
    auto* rt = hint->AddComponent<RectTransform>();
    RectLayout v;
    // Hung from the top left, so a negative y moves down. At the reference size the line spans
    // heights 664 to 704, just above the bike buttons, whose tops are at 656.
    v.anchorMin = v.anchorMax = {0, 1};
    v.pivot = {0, 1};
    v.anchoredPosition = {20, -16};
    v.sizeDelta = {860, 40};
    rt->setValues(v);
    auto* t = hint->AddComponent<Text>();
    t->setText("W throttle   S brake / reverse   A D steer   Space hand brake   Shift wheelie   C camera");
    t->setFontSize(20);
    t->setColor(Color(1, 1, 1, 0.85f));
    t->setAlignment(TextAnchor::UpperLeft);
    t->setRaycastTarget(false);
    return hud;
}

// Call once for each bike: they all share these six buttons, so one set serves whichever bike is
// out.
void WireHoldButtons(const BikeTestHud& hud, Torvik_Pro::BikeInputProvider& input) {
    input.SteeringLeftButton = hud.steerLeft;
    input.SteeringRightButton = hud.steerRight;
    input.ReverseButton = hud.reverse;
    input.AccelerateButton = hud.accelerate;
    input.HandBrakeButton = hud.handBrake;
    input.WheelieButton = hud.wheelie;
}

}  // namespace scenes::bike_test
