// The order on the HUD: the status line and its countdown (the HUD builder's, in the order timer
// panel), the order badge on the phone button, and the on-screen markers that lead to the
// restaurant and the customer. All of it goes on the HUD canvas the HUD builder made.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/packages/navigation_marker_system.h"
#include "engine/ui/button.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/order_markers.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_orders.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

constexpr Color kBadgeColour{0.92f, 0.18f, 0.15f, 1};

// A marker: a downward arrow with the place's kind under it; the package turns it to point at
// the target when the target is off screen.
GameObject* Marker(World& world, const char* name, Transform* parent, const char* label, const Color& colour,
                   NavigationMarkerSystem* system) {
    GameObject* marker = kit::Element(world, name, parent, kit::Centred(90, 70));
    kit::Panel(world, "Arrow", marker->transform(), kit::Pinned(kit::anchor::kTop, 0, 0, 26, 34), colour);
    // On a dark strip: the place's own arrow in the street is the same colour as the text.
    Image* strip = kit::Panel(world, "LabelStrip", marker->transform(), kit::Pinned(kit::anchor::kBottom, 0, 0, 100, 30),
                              {0.05f, 0.06f, 0.1f, 0.7f});
    strip->setRaycastTarget(false);
    kit::Label(world, "Label", strip->transform(), kit::Stretched(), label, {20, colour});
    auto* nav = marker->AddComponent<NavigationMarker>();
    nav->system = system;
    nav->worldOffset = {0, 3.2f, 0};
    nav->hideWithin = 4;
    nav->rotateAtEdge = false;  // the label stays readable at the screen's edge
    marker->SetActive(false);
    return marker;
}

}  // namespace

void BuildOrderHud(World& world, FoodDeliveryManager& orders, const CityPlaces&, const GameplayHud& hud) {
    UIManager* ui = hud.ui;
    if (!ui) return;
    Transform* canvas = ui->transform();

    orders.statusText = hud.orderStatusText;
    orders.timerText = hud.orderTimerText;

    // The order badge sits on the phone button (the player presses it to raise the phone);
    // without one, on the HUD.
    Transform* badgeParent = ui->mobileBtn.get() ? ui->mobileBtn->transform() : canvas;
    Image* badge = kit::Panel(world, "OrderBadge", badgeParent, kit::Pinned(kit::anchor::kTopRight, 12, 12, 34, 34), kBadgeColour);
    kit::Label(world, "Mark", badge->transform(), kit::Stretched(), "!", {26});
    badge->setRaycastTarget(false);
    badge->gameObject()->SetActive(false);
    orders.mobileIcon = badge->gameObject();

    GameObject* markers = kit::Element(world, "OrderMarkers", canvas, kit::Stretched());
    auto* lead = orders.gameObject()->AddComponent<OrderMarkers>();
    lead->restaurantMarker = Marker(world, "RestaurantMarker", markers->transform(), "Food", {1.0f, 0.8f, 0.1f, 1}, hud.navigationSystem);
    lead->customerMarker = Marker(world, "CustomerMarker", markers->transform(), "Customer", {0.3f, 0.95f, 0.45f, 1}, hud.navigationSystem);
}

}  // namespace scenes::gameplay
