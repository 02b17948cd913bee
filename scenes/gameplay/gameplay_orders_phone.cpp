// The phone's order pages: one per order on the phone's screen (a world-space canvas 280 x 500
// units), each with its offer (where from, where to, what it pays, the countdown, accept and
// reject), its pickup notice and its delivery notice; a page for "no order" and the phone's own
// countdown in its top bar, and the tutorial hand over the Accept button. The notices are hidden until the order cycle shows them. The
// buttons of every page share their names (only the page on offer is shown), so a script
// clicks "AcceptButton" whichever order it is.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/packages/outline_highlight.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/offer_hand.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_orders.h"

namespace scenes::gameplay {

using namespace engine;

namespace {

constexpr Color kPageColour{0.1f, 0.14f, 0.22f, 1};
constexpr Color kOfferColour{0.16f, 0.24f, 0.4f, 1};
constexpr Color kPickColour{0.45f, 0.28f, 0.08f, 1};
constexpr Color kDeliverColour{0.1f, 0.36f, 0.2f, 1};
constexpr Color kAcceptColour{0.16f, 0.7f, 0.3f, 1};
constexpr Color kRejectColour{0.75f, 0.2f, 0.18f, 1};
constexpr Color kHandColour{1.0f, 0.85f, 0.2f, 1};

// The room below the phone's top bar.
constexpr RectLayout kNoticeRect = kit::Stretched({10, 10}, {10, 90});

Text* Line(World& world, const char* name, Transform* parent, float y, float h, std::string_view text, int size,
           const Color& colour = kit::colour::kText) {
    return kit::Label(world, name, parent, kit::Pinned(kit::anchor::kTop, 0, y, 250, h), text, {size, colour});
}

// A notice: a coloured card with a heading, the place, and its own countdown.
GameObject* Notice(World& world, const char* name, Transform* page, const Color& colour, std::string_view heading,
                   std::string_view place, Ref<Text>& countdown) {
    Image* card = kit::Panel(world, name, page, kNoticeRect, colour);
    Transform* t = card->transform();
    Line(world, "Heading", t, -14, 40, heading, 26, kit::colour::kWarning);
    Line(world, "Place", t, -60, 44, place, 30);
    countdown = Line(world, "Countdown", t, -120, 70, "00:00", 56);
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

FoodDeliveryData Page(World& world, Transform* screen, int i) {
    FoodDeliveryData page;
    const std::string restaurant = DisplayName(kRestaurants[static_cast<size_t>(i)].name);
    const std::string customer = DisplayName(kCustomers[static_cast<size_t>(i)].name);
    GameObject* root = kit::Element(world, "OrderPage_" + std::to_string(i), screen, kit::Stretched());
    page.gameObject = root;
    Transform* r = root->transform();

    page.orderNotify = Notice(world, "OrderNotify", r, kOfferColour, "New order!", restaurant, page.orderNotifyText);
    Transform* offer = page.orderNotify->transform();
    Line(world, "To", offer, -180, 40, "to " + customer, 26);
    Line(world, "Pays", offer, -222, 30, "Pays 150 coins", 24, kit::colour::kGood);
    page.orderAccepted = kit::TextButton(world, "AcceptButton", offer, kit::Pinned(kit::anchor::kBottomLeft, 12, 12, 122, 84),
                                         "Accept", {kAcceptColour, {30, kit::colour::kText}});
    page.orderRejected = kit::TextButton(world, "RejectButton", offer, kit::Pinned(kit::anchor::kBottomRight, -12, 12, 122, 84),
                                         "Reject", {kRejectColour, {30, kit::colour::kText}});

    page.pickNotify = Notice(world, "PickNotify", r, kPickColour, "Pick up the food at", restaurant, page.pickNotifyText);
    Line(world, "Hint", page.pickNotify->transform(), -210, 110, "Ride to the yellow arrow, get off and take the food from the cook", 20);
    page.deliverNotify = Notice(world, "DeliverNotify", r, kDeliverColour, "Bring the food to", customer, page.deliverNotifyText);
    Line(world, "Hint", page.deliverNotify->transform(), -210, 110, "Ride to the green arrow, take the food out of the bag and hand it over", 20);
    root->SetActive(false);
    return page;
}

}  // namespace

void BuildPhonePages(World& world, FoodDeliveryManager& orders, const PlayerParts& player, const GameplayHud&) {
    Canvas* canvas = player.phoneCanvas;
    if (!canvas) return;
    Transform* screen = canvas->transform();
    // The pages read the right way round from the rider's side, the way the camera looks.
    screen->setLocalRotation(Quaternion::identity());
    orders.mobileTimmer = kit::Label(world, "PhoneTimer", screen, kit::TopLeft(150, -70, 120, 26), "", {20, kit::colour::kWarning});

    Image* idle = kit::Panel(world, "NoOrderPanel", screen, kNoticeRect, kPageColour);
    Line(world, "Heading", idle->transform(), -40, 80, "No order yet", 32);
    Line(world, "Hint", idle->transform(), -140, 120, "A new order comes in a few seconds", 22, kit::colour::kTextHint);
    orders.noOrderPanel = idle->gameObject();

    for (int i = 0; i < kOrderCount; ++i) orders.foodDeliverData.push_back(Page(world, screen, i));

    // The tutorial hand: a tag pointing down at the Accept button, above every page, seen only
    // while the offer is up (it stays shown after the accept).
    Image* hand = kit::Panel(world, "PhoneHand", screen, kit::Pinned(kit::anchor::kBottomLeft, 18, 110, 120, 36), kHandColour);
    kit::Label(world, "Tap", hand->transform(), kit::Stretched(), "Tap Accept", {20, kit::colour::kTextDark});
    hand->setRaycastTarget(false);
    hand->gameObject()->AddComponent<OfferHand>()->group = hand->gameObject()->AddComponent<CanvasGroup>();
    hand->gameObject()->SetActive(false);
    orders.mobileHand = hand->gameObject();

    // The phone glows while an order waits on it.
    if (GameObject* phone = player.phone) {
        Transform* body = phone->transform()->childCount() > 0 ? phone->transform()->GetChild(0) : phone->transform();
        auto* outline = body->gameObject()->AddComponent<Outline>();
        outline->setOutlineColor({1.0f, 0.85f, 0.2f, 1});
        outline->setOutlineWidth(0.006f);
        outline->setEnabled(false);
        orders.mobileOutline = outline;
    }
}

}  // namespace scenes::gameplay
