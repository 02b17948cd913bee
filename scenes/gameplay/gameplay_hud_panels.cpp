// The HUD's panels: the pop-ups in the middle of the screen (scaled from nothing by the hub and
// closed by themselves), the order timer under the fuel gauge, and over everything the fade of
// the mode switches, the pause panel and the loading panel of restart and home.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_hud.h"

namespace scenes::gameplay::hud_detail {

using namespace engine;

namespace {

// Builds the HUD parts that appear over play and hands pointers to them to the UIManager and the
// GameplayHud, which drive them afterwards. BuildPopups makes the order status strip, the
// countdown panel and the message cards; BuildOverlays makes the fade, then the pause panel, then
// the loading panel. Everything is created once and starts in its resting state: cards at zero
// scale, the countdown at zero width, the fade at zero group alpha, the pause and loading panels
// inactive. Both entry points need a valid UIManager, since they write its fields without a check.
constexpr Color kPopupFill{0.07f, 0.09f, 0.15f, 0.94f};

// A pop-up: a title and a line under it; drawn at scale 0 until the hub opens it.
RectTransform* Popup(World& world, const char* name, Transform* parent, const char* title, const char* line,
                     const Color& titleColour, Text** lineText = nullptr) {
    // Every card uses this same rect, so two open at once would overlap rather than stack.
    Image* panel = kit::Panel(world, name, parent, kit::Centred(600, 170, 0, 70), kPopupFill);
    panel->setRaycastTarget(false);
    Transform* t = panel->transform();
    kit::Label(world, "Title", t, kit::Pinned(kit::anchor::kTop, 0, -18, 560, 56), title, {38, titleColour});
    Text* text = kit::Label(world, "Text", t, kit::Pinned(kit::anchor::kBottom, 0, 22, 560, 50), line,
                            {24, kit::colour::kTextSoft});
    // Only callers whose line changes later ask for it; for the other cards the text given here
    // stays.
    if (lineText) *lineText = text;
    // Hidden by scale, not by SetActive: the object stays active, so opening it means animating
    // its scale.
    t->setLocalScale(Vector3::zero());
    return panel->gameObject()->GetComponent<RectTransform>();
}

// The order cycle's status line, always there, and its countdown in the timer panel under it,
// collapsed sideways until an order runs.
void BuildOrderTimer(World& world, Transform* canvas, GameplayHud& hud) {
    Image* strip = kit::Panel(world, "OrderStatus", canvas, kit::Pinned(kit::anchor::kTop, 0, -64, 480, 38),
                              kit::colour::kPanel);
    strip->setRaycastTarget(false);
    // What the cycle says before its first offer.
    hud.orderStatusText = kit::Label(world, "Text", strip->transform(), kit::Inset(2), "Waiting for new order...",
                                     {22, kit::colour::kText});

    // The strip above starts 64 down and is 38 high, so it ends at 102; starting at 108 leaves a
    // gap of 6.
    Image* panel = kit::Panel(world, "OrderTimerPanel", canvas, kit::Pinned(kit::anchor::kTop, 0, -108, 200, 50),
                              kit::colour::kPanel);
    panel->setRaycastTarget(false);
    hud.orderTimerText = kit::Label(world, "Timer", panel->transform(), kit::Inset(2), "", {32, kit::colour::kWarning});
    // Only x is zero, so opening the panel widens it at full height.
    panel->transform()->setLocalScale({0, 1, 1});
    hud.ui->mobileOrderTimmerPanel = panel->gameObject()->GetComponent<RectTransform>();
}

Button* PanelButton(World& world, const char* name, Transform* parent, const RectLayout& rect, const char* label,
                    UIManager& ui, void (UIManager::*handler)()) {
    const kit::ButtonStyle style{kit::colour::kButton, {28, kit::colour::kText}};
    Button* b = kit::TextButton(world, name, parent, rect, label, style, &ui, handler);
    // Added to the handler passed above, so one click both runs the action and plays the sound.
    b->onClick.AddPersistentListener(&ui, &UIManager::PopSound);
    return b;
}

void BuildPausePanel(World& world, Transform* canvas, UIManager& ui) {
    // Unlike the cards, this full-screen panel keeps its raycast target, so presses beside the box
    // don't reach the HUD underneath.
    Image* dim = kit::Panel(world, "PausePanel", canvas, kit::Stretched(), {0, 0, 0, 0.6f});
    Image* box = kit::Panel(world, "Box", dim->transform(), kit::Centred(460, 470), {0.07f, 0.09f, 0.15f, 1});
    Transform* b = box->transform();
    kit::Label(world, "Title", b, kit::Pinned(kit::anchor::kTop, 0, -20, 400, 60), "Paused", {44});
    kit::Label(world, "Caption", b, kit::Pinned(kit::anchor::kTop, -85, -82, 160, 40), "Coins",
               {24, kit::colour::kTextHint, TextAnchor::MiddleRight});
    ui.cash2 = kit::Label(world, "Cash", b, kit::Pinned(kit::anchor::kTop, 95, -82, 160, 40), "0",
                          {30, kit::colour::kWarning, TextAnchor::MiddleLeft});
    // Four rows of 62 with gaps of 12 start at 140, 214, 288 and 362 and end at 424, inside the
    // box's 470. A fifth would need a taller box.
    const kit::Stack rows = kit::Stack::Down(kit::Pinned(kit::anchor::kTop, 0, -140, 340, 62), 12);
    PanelButton(world, "ResumeButton", b, rows[0], "Resume", ui, &UIManager::ResumeGame);
    PanelButton(world, "RestartButton", b, rows[1], "Restart", ui, &UIManager::RestartGame);
    PanelButton(world, "HomeButton", b, rows[2], "Home", ui, &UIManager::HomeGame);
    // The 250 is only label text; the amount paid is decided in GiveReward, so the two must be
    // kept in step.
    PanelButton(world, "RewardButton", b, rows[3], "Video: +250 coins", ui, &UIManager::GiveReward);
    // Switched off at the root once the children are in place, so one SetActive on the stored
    // object shows or hides the whole panel.
    dim->gameObject()->SetActive(false);
    ui.pausePanel = dim->gameObject();
}

void BuildLoadingPanel(World& world, Transform* canvas, UIManager& ui) {
    Image* panel = kit::Panel(world, "LoadingPanel", canvas, kit::Stretched(), {0.05f, 0.06f, 0.1f, 1});
    Transform* t = panel->transform();
    kit::Label(world, "Title", t, kit::Centred(600, 70, 0, 60), "Loading...", {44});
    Image* track = kit::Panel(world, "Bar", t, kit::Centred(640, 36, 0, -20), kit::colour::kTrack);
    // The inset of 4 leaves a 632 x 28 fill inside the 640 x 36 track; it starts empty and grows
    // with the fill amount.
    ui.loadingFiller = kit::FilledImage(world, "Fill", track->transform(), kit::Inset(4), kit::colour::kAccent,
                                        {.amount = 0});
    panel->gameObject()->SetActive(false);
    ui.loadingPanel = panel->gameObject();
}

}  // namespace

void BuildPopups(World& world, Transform* canvas, GameplayHud& hud) {
    UIManager& ui = *hud.ui;
    BuildOrderTimer(world, canvas, hud);
    // Created after the timer and under one parent, which keeps the cards together as a single
    // later sibling on the canvas.
    GameObject* popups = kit::Element(world, "Popups", canvas, kit::Stretched());
    Transform* p = popups->transform();
    const Color good = kit::colour::kGood, bad{1, 0.45f, 0.35f, 1}, note = kit::colour::kWarning;
    Text* completeText = nullptr;
    Text* failedText = nullptr;
    ui.MissionComplete = Popup(world, "MissionCompletePopup", p, "Delivered!", "+150 coins", good, &completeText);
    ui.missionFailed = Popup(world, "MissionFailedPopup", p, "Order failed", "Too late this time", bad, &failedText);
    ui.missionCompleteText = completeText;
    ui.missionFailedText = failedText;
    ui.notNoBikePanel = Popup(world, "NotOnBikePopup", p, "No vehicle", "Get on your vehicle to use the phone", note);
    ui.bikeSpeedPanel = Popup(world, "BikeSpeedPopup", p, "Slow down!", "Ride carefully in town", note);
    ui.firstPlaceInBag = Popup(world, "PlaceFirstPopup", p, "Food in hand", "Put the food in the van first", note);
    ui.notHoldingFoodBag = Popup(world, "NotHoldingPopup", p, "No food", "Take the food out of the bag first", note);
    ui.firstOrderComplete = Popup(world, "FinishOrderPopup", p, "Order running", "Finish your order first", note);
}

void BuildOverlays(World& world, Transform* canvas, UIManager& ui) {
    // The fade of the mode switches; it takes the pointers only while it is not clear.
    Image* fade = kit::Panel(world, "Fade", canvas, kit::Stretched(), {0, 0, 0, 1});
    // The image itself is opaque black, so the group's alpha alone sets the darkness: 0 is clear,
    // 0.5 half dark, 1 fully black.
    ui.imageCanvasGroup = kit::AddGroup(*fade->gameObject(), 0);
    BuildPausePanel(world, canvas, ui);
    BuildLoadingPanel(world, canvas, ui);
}

}  // namespace scenes::gameplay::hud_detail
