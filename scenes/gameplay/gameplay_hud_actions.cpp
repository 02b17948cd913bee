// The buttons the zones offer and the hints that teach them. The actions share one row of
// three slots at the bottom centre, between the drive controls: the bag (bike or van), getting
// on and off (bike or van), and the cook's or the customer's hand-over. Only one vehicle is out
// and the player stands at one place at a time, so the buttons that share a slot never show
// together. The phone button is always there, on the right edge above the drive controls.
// Every hint sits on a dark strip with a "Hand" picture beside its text, and takes no pointers.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "game/Scripts/switch_prompt.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_hud.h"

namespace scenes::gameplay::hud_detail {

using namespace engine;

namespace {

constexpr float kSlotWidth = 170, kSlotHeight = 72, kSlotStep = 180;
constexpr RectLayout Slot(int column) {
    return kit::Pinned(kit::anchor::kBottom, kSlotStep * static_cast<float>(column), 40, kSlotWidth, kSlotHeight);
}
constexpr RectLayout kBagSlot = Slot(-1);
constexpr RectLayout kMountSlot = Slot(0);
constexpr RectLayout kHandOverSlot = Slot(1);

const kit::ButtonStyle kActionStyle{{0.96f, 0.56f, 0.12f, 0.95f}, {24, kit::colour::kTextDark}};

// An action button, hidden until a zone offers it; the scene binds only the mount button.
GameObject* Action(World& world, const char* name, Transform* canvas, const RectLayout& rect, const char* label) {
    GameObject* go = kit::TextButton(world, name, canvas, rect, label, kActionStyle)->gameObject();
    go->SetActive(false);
    return go;
}

// The hint's "Hand" says what to do with the finger; the tutorial hands move it about.
GameObject* Hint(World& world, const char* name, Transform* parent, const RectLayout& rect, const char* text,
                 const char* gesture = "TAP") {
    Image* strip = kit::Panel(world, name, parent, rect, {0.05f, 0.06f, 0.1f, 0.78f});
    strip->setRaycastTarget(false);
    const float h = rect.sizeDelta.y, handWidth = h + 8;
    Image* hand = kit::Panel(world, "Hand", strip->transform(), kit::Pinned(kit::anchor::kLeft, 4, 0, handWidth, h - 12),
                             kit::colour::kWarning);
    hand->setRaycastTarget(false);
    kit::Label(world, "Gesture", hand->transform(), kit::Inset(0), gesture, {13, kit::colour::kTextDark});
    kit::Label(world, "Text", strip->transform(), kit::Stretched({handWidth + 12, 0}, {8, 0}), text,
               {20, kit::colour::kText, TextAnchor::MiddleLeft});
    strip->gameObject()->SetActive(false);
    return strip->gameObject();
}

}  // namespace

void BuildActions(World& world, Transform* canvas, GameplayHud& hud) {
    UIManager& ui = *hud.ui;
    Button* phone = kit::TextButton(world, "PhoneButton", canvas, kit::Pinned(kit::anchor::kRight, -40, 20, 150, 72),
                                    "Phone", {{0.2f, 0.45f, 0.85f, 0.95f}, {26, kit::colour::kText}}, &ui,
                                    &UIManager::PlayerOnBikeMobile);
    ui.mobileBtn = phone;

    ui.placeInbag = Action(world, "PlaceInBagButton", canvas, kBagSlot, "Food bag");
    ui.vanPlaceInbag = Action(world, "VanPlaceInBagButton", canvas, kBagSlot, "Van doors");
    ui.SwitchButton = Action(world, "SwitchButton", canvas, kMountSlot, "Get on");
    ui.SwitchButton->GetComponent<Button>()->onClick.AddPersistentListener(&ui, &UIManager::ToggleBikeMode);
    ui.vanSwitchBtn = Action(world, "VanSwitchButton", canvas, kMountSlot, "Get in");
    ui.orderPickUp = Action(world, "PickUpOrderButton", canvas, kHandOverSlot, "Take food");
    ui.deliverPickUpOrder = Action(world, "DeliverOrderButton", canvas, kHandOverSlot, "Deliver");
}

void BuildHints(World& world, Transform* canvas, GameplayHud& hud) {
    UIManager& ui = *hud.ui;
    GameObject* hints = kit::Element(world, "Hints", canvas, kit::Stretched());
    Transform* t = hints->transform();
    using kit::anchor::kBottom;
    // Above the action row: the middle slot's hints low, the side slots' hints a row higher.
    ui.tapToEnterAndExit = Hint(world, "MountHint", t, kit::Pinned(kBottom, 0, 124, 330, 44), "Tap to get on the bike");
    ui.switchHandImage = Hint(world, "SwitchHint", t, kit::Pinned(kBottom, 0, 124, 330, 44), "Get off here");
    ui.putOrder = Hint(world, "PutOrderHint", t, kit::Pinned(kBottom, -175, 176, 330, 44), "Put the food in the bag");
    ui.takeOrderFormBag =
        Hint(world, "TakeOrderHint", t, kit::Pinned(kBottom, -175, 176, 330, 44), "Take the food out of the bag");
    ui.tapToPickOrder = Hint(world, "PickOrderHint", t, kit::Pinned(kBottom, 175, 176, 330, 44), "Take the food from the cook");
    // Beside the phone button, and under the order timer for the phone's own hint.
    ui.tapToMobile = Hint(world, "PhoneHint", t, kit::Pinned(kit::anchor::kRight, -200, 20, 250, 44), "Tap the phone");
    ui.acceptOrder = Hint(world, "AcceptOrderHint", t, kit::Pinned(kit::anchor::kTop, 0, -166, 400, 44),
                          "Accept the order on the phone");
    // The on-foot tutorial, the drag first, then the joystick: with the on-foot controls, so
    // they go away with them on a vehicle. The drag hint sits high on the right of the drag area,
    // clear of the player and of whoever they walk up to, where its hand's strokes up and down
    // cross no other hint.
    Transform* onFoot = hud.playerUI->transform();
    ui.mobileDrag = Hint(world, "DragHint", onFoot, kit::Centred(380, 44, 330, 90), "Drag here to look around", "DRAG");
    ui.useJoystick = Hint(world, "JoystickHint", onFoot, kit::BottomLeft(40, 300, 320, 44), "Use the joystick to walk");
    // Right under the shop button of the on-foot controls.
    ui.tap_GetFastVehicle = Hint(world, "GetFastVehicleHint", t, kit::Pinned(kit::anchor::kTopRight, -20, -172, 280, 44),
                                 "Get a faster vehicle!");

    // Getting on and off in words that fit the moment.
    auto* prompt = hints->AddComponent<SwitchPrompt>();
    prompt->switchLabel = kit::ButtonLabel(*ui.SwitchButton->GetComponent<Button>());
    prompt->vanSwitchLabel = kit::ButtonLabel(*ui.vanSwitchBtn->GetComponent<Button>());
    prompt->hintText = ui.switchHandImage->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    prompt->hintGroup = ui.switchHandImage->AddComponent<CanvasGroup>();
    prompt->mountHint = ui.tapToEnterAndExit;
}

}  // namespace scenes::gameplay::hud_detail
