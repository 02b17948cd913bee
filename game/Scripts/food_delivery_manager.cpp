/*
 * Drives the order cycle as a state machine fed by one countdown. When the timer runs out,
 * HandlePhaseTransition starts an offer, lets it expire or fails the order, depending on the
 * phase; in between, the accept and reject buttons and the pickup and delivery points call in and
 * move the phase themselves. currentOrderIndex ties a page, its mission record and its mission
 * root together, so the three lists must keep the same order. It moves only in ShowNextOrder,
 * which DeliverPoint calls after the customer's walk, so a rejected, expired or failed order is
 * offered again.
 */
#include "game/Scripts/food_delivery_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/packages/minimap_route.h"
#include "engine/packages/outline_highlight.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/deliver_point.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/order_steps.h"
#include "game/Scripts/pick_up_point.h"
#include "game/Scripts/shop_manager.h"
#include "game/Scripts/sound_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/vehicle_hold.h"

using engine::Log::Str;
using order_steps::Show;

engine::Ref<FoodDeliveryManager> FoodDeliveryManager::instance;
// Static, so other code can read it without the instance. True from AcceptOrder until the order is
// delivered or failed; a new offer clears it too.
bool FoodDeliveryManager::acceptOrder = false;

const char* EnumName(FoodDeliveryManager::GamePhase phase) {
    using P = FoodDeliveryManager::GamePhase;
    switch (phase) {
        case P::WaitingForOrder: return "WaitingForOrder";
        case P::AcceptingOrder: return "AcceptingOrder";
        case P::PickingUpOrder: return "PickingUpOrder";
        case P::DeliveringOrder: return "DeliveringOrder";
        case P::Failed: return "Failed";
    }
    // Reached only by a value outside the enum, such as a bad number cast to it.
    return "?";
}

// ---- records -----------------------------------------------------------------------------------

void FoodDeliveryData::Inspect(engine::Inspector& in) const {
    in.Field("gameObject", gameObject, engine::Required);
    in.Field("orderNotify", orderNotify, engine::Required);
    in.Field("pickNotify", pickNotify, engine::Required);
    in.Field("deliverNotify", deliverNotify, engine::Required);
    // The countdown labels are not marked Required: WriteCountdown skips a label that is not set.
    in.Field("orderNotifyText", orderNotifyText);
    in.Field("pickNotifyText", pickNotifyText);
    in.Field("deliverNotifyText", deliverNotifyText);
    in.Field("orderAccepted", orderAccepted, engine::Required);
    in.Field("orderRejected", orderRejected, engine::Required);
}

// Entry i belongs to page i of foodDeliverData. The two destination points are where the minimap
// route ends, first for the pickup and then for the delivery.
void MissionData::Inspect(engine::Inspector& in) const {
    in.Field("pickUpPoint", pickUpPoint, engine::Required);
    in.Field("pickUpDestinationPoint", pickUpDestinationPoint, engine::Required);
    in.Field("pickPointArrow", pickPointArrow, engine::Required);
    in.Field("deliverPoint", deliverPoint, engine::Required);
    in.Field("devliverDestinationPoint", devliverDestinationPoint, engine::Required);
    in.Field("deliverArrow", deliverArrow, engine::Required);
    in.Field("deliverPointingArrow", deliverPointingArrow);
}

// A different type from FoodDeliveryData, whose name differs by one letter. It lists no gameObject
// and marks nothing Required; the order cycle below works on FoodDeliveryData.
void FoodDeliverData::Inspect(engine::Inspector& in) {
    in.Field("orderNotify", orderNotify);
    in.Field("pickNotify", pickNotify);
    in.Field("deliverNotify", deliverNotify);
    in.Field("orderNotifyText", orderNotifyText);
    in.Field("pickNotifyText", pickNotifyText);
    in.Field("deliverNotifyText", deliverNotifyText);
    in.Field("orderAccepted", orderAccepted);
    in.Field("orderRejected", orderRejected);
}

// ---- lookups -----------------------------------------------------------------------------------

FoodDeliveryData* FoodDeliveryManager::PageAt(int index) {
    // Null for an index outside the list, so callers test the result instead of the index. The
    // sign is checked before the cast, since -1 as a size_t would become a huge number.
    return index >= 0 && index < pageCount() ? &foodDeliverData[static_cast<size_t>(index)] : nullptr;
}

MissionData* FoodDeliveryManager::MissionAt(int index) {
    // Bounded by its own list, not by pageCount: with 5 pages and 3 missions, index 4 has a page
    // but gives null here, and the order runs without its objects.
    return index >= 0 && static_cast<size_t>(index) < missionData.size() ? &missionData[static_cast<size_t>(index)] : nullptr;
}

engine::GameObject* FoodDeliveryManager::MissionRootAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < missions.size() ? missions[static_cast<size_t>(index)].get() : nullptr;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void FoodDeliveryManager::Awake() { instance = this; }

void FoodDeliveryManager::Start() {
    // Only a warning: the cycle still runs, because the lookups return null for the missing
    // entries and their callers skip them.
    if (missionData.size() < foodDeliverData.size() || missions.size() < foodDeliverData.size())
        engine::Log::Warning(Str("FoodDeliveryManager: ", foodDeliverData.size(), " pages but ", missionData.size(),
                                 " missions and ", missions.size(), " mission roots; the orders without one lose its objects"));
    // The upper bound is tested only when there are pages; a negative index is reset either way.
    if (currentOrderIndex < 0 || (pageCount() > 0 && currentOrderIndex >= pageCount())) {
        engine::Log::Warning(Str("FoodDeliveryManager: the first order ", currentOrderIndex, " is no page of ", pageCount(),
                                 "; starting at 0"));
        currentOrderIndex = 0;
    }
    InitializeOrder();
}

void FoodDeliveryManager::InitializeOrder() {
    currentPhase = GamePhase::WaitingForOrder;
    SetStatus(kWaitingText);
    // The first offer comes only after this wait has run down, like the later ones.
    timer = waitingTime;
    Show(noOrderPanel, true);
    HideSubPanels();
    // Only the first order's root is switched on here; later ones are switched on in AcceptOrder.
    if (engine::GameObject* root = MissionRootAt(currentOrderIndex)) root->SetActive(true);
}

void FoodDeliveryManager::Update() { UpdateTimer(); }

// ---- the countdown -----------------------------------------------------------------------------

std::string FoodDeliveryManager::FormatTime(float seconds) {
    // Negative time is written as 00:00. Both parts round down, so 125.7 gives "02:05" and 0.4
    // gives "00:00". Minutes do not roll over into hours: 3661 gives "61:01".
    const float t = std::max(0.0f, seconds);
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int secs = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    return text;
}

void FoodDeliveryManager::UpdateTimer() {
    if (timer > 0) {
        // Clamped so that the last step lands exactly on zero: 0.01 left and a frame of 0.016
        // gives 0, not -0.006. That frame still writes 00:00 and returns; the transition runs on
        // the next Update.
        timer = std::max(0.0f, timer - engine::Time::deltaTime());
        WriteCountdown();
        return;
    }
    HandlePhaseTransition();
}

void FoodDeliveryManager::WriteCountdown() {
    const std::string text = FormatTime(timer);
    auto write = [&text](const engine::Ref<engine::Text>& label) {
        if (engine::Text* t = label.get()) t->setText(text);
    };
    write(timerText);
    write(mobileTimmer);
    // Only the current page's labels are written. All three get the text whichever notice is open,
    // so a notice that opens later already shows the running time.
    if (const FoodDeliveryData* page = CurrentPage()) {
        write(page->orderNotifyText);
        write(page->pickNotifyText);
        write(page->deliverNotifyText);
    }
}

void FoodDeliveryManager::HandlePhaseTransition() {
    // Called on each Update while the timer is at zero, so each handler must load the timer again
    // and set the phase; one that did not would run again every frame. Failed has no handler and
    // simply stays put.
    switch (currentPhase) {
        case GamePhase::WaitingForOrder: TransitionToAcceptingOrder(); break;
        case GamePhase::AcceptingOrder: ExpireOffer(); break;
        case GamePhase::PickingUpOrder: FailPickup(); break;
        case GamePhase::DeliveringOrder: FailDelivery(); break;
        case GamePhase::Failed: break;
    }
}

void FoodDeliveryManager::SetStatus(const char* text) {
    if (engine::Text* t = statusText.get()) t->setText(text);
}

// ---- the offer ---------------------------------------------------------------------------------

void FoodDeliveryManager::TransitionToAcceptingOrder() {
    // The flags describe the order on offer, so those left by the previous round are cleared
    // before anything of the new one shows.
    isOrderAccepted = isOrderPickedUp = isOrderDelivered = false;
    currentPhase = GamePhase::AcceptingOrder;
    SetStatus(kAcceptText);
    timer = acceptOrderTime;
    // The people and zones of an order served or failed before stand ready again, and a notice
    // left open by an earlier round of this page goes away before the offer shows.
    RestoreMission(currentOrderIndex);
    if (FoodDeliveryData* page = CurrentPage()) {
        Show(page->pickNotify, false);
        Show(page->deliverNotify, false);
    }
    // The page's root object has to be active for the notice opened by the next call to be
    // visible, since HideSubPanels switches the current page's root off.
    ShowOrderPanel(currentOrderIndex);
    ShowOrderNotify();
    AddButtonFunction();
    // The offer is not accepted yet; AcceptOrder sets this to true.
    acceptOrder = false;
    if (SoundManager* sound = SoundManager::instance.get()) sound->notifySoundEffect();
    if (UIManager* ui = UIManager::Instance.get())
        if (engine::RectTransform* panel = ui->mobileOrderTimmerPanel.get())
            engine::Tweens::Scale(panel->transform(), engine::Vector3(1, 1, 1), ui->popDuration);
    order_steps::Enable(mobileOutline, true);
    Show(mobileIcon, true);
}

void FoodDeliveryManager::RestoreMission(int index) {
    // The people are found through the mission's two point objects, which may be inactive by now:
    // FailPickup hides the restaurant and the end of the customer's walk hides the customer. An
    // order without a mission record has nothing to restore.
    const MissionData* mission = MissionAt(index);
    if (!mission) return;
    if (engine::GameObject* restaurant = mission->pickUpPoint.get())
        if (PickUpPoint* pickup = restaurant->GetComponentInChildren<PickUpPoint>(true)) pickup->Restore();
    if (engine::GameObject* customer = mission->deliverPoint.get())
        if (DeliverPoint* deliver = customer->GetComponentInChildren<DeliverPoint>(true)) deliver->Restore();
}

void FoodDeliveryManager::ShowOrderPanel(int index) {
    if (FoodDeliveryData* page = PageAt(index)) Show(page->gameObject, true);
}

void FoodDeliveryManager::ShowOrderNotify() {
    if (FoodDeliveryData* page = CurrentPage()) Show(page->orderNotify, true);
    // HideSubPanels shows this panel whenever the pages are closed, so it has to go once an offer
    // is up.
    Show(noOrderPanel, false);
}

// One copy of each handler per page: a page offered again does not stack another pair.
void FoodDeliveryManager::AddButtonFunction() {
    FoodDeliveryData* page = CurrentPage();
    if (!page) return;
    if (engine::Button* accept = page->orderAccepted.get()) {
        accept->onClick.RemoveListener(this, &FoodDeliveryManager::AcceptOrder);
        accept->onClick.AddListener(this, &FoodDeliveryManager::AcceptOrder);
    }
    if (engine::Button* reject = page->orderRejected.get()) {
        reject->onClick.RemoveListener(this, &FoodDeliveryManager::RejectOrder);
        reject->onClick.AddListener(this, &FoodDeliveryManager::RejectOrder);
    }
}

void FoodDeliveryManager::AcceptOrder() {
    // The handler stays on the button after the press, so the phase decides: a second tap finds
    // PickingUpOrder and does nothing, instead of filling the timer up again.
    if (currentPhase != GamePhase::AcceptingOrder) return;
    isOrderAccepted = true;
    currentPhase = GamePhase::PickingUpOrder;
    SetStatus(kPickUpText);
    timer = pickingUpTime;
    if (FoodDeliveryData* page = CurrentPage()) {
        Show(page->pickNotify, true);
        Show(page->orderNotify, false);
    }
    if (MissionData* mission = CurrentMission()) {
        Show(mission->pickUpPoint, true);
        // The route is computed once, from where the equipped vehicle stands now to the
        // restaurant.
        SetupMinimapRoute(mission->pickUpDestinationPoint.get());
    }
    // The root may be off, because a failure or the end of an earlier hand-over hid it.
    if (engine::GameObject* root = MissionRootAt(currentOrderIndex)) root->SetActive(true);
    acceptOrder = true;
    order_steps::SetFlag(kTapAcceptKey);
    if (UIManager* ui = UIManager::Instance.get()) {
        Show(ui->acceptOrder, false);
        if (engine::Button* phone = ui->mobileBtn.get()) phone->setInteractable(true);
        if (engine::Button* mount = order_steps::ButtonOf(ui->SwitchButton)) mount->setInteractable(true);
    }
    Show(mobileHand, true);
    Show(mobileIcon, false);
}

void FoodDeliveryManager::RejectOrder() {
    // A press that arrives after the offer has expired or been accepted must not throw the cycle
    // back to waiting.
    if (currentPhase != GamePhase::AcceptingOrder) return;
    isOrderAccepted = false;
    currentPhase = GamePhase::WaitingForOrder;
    SetStatus(kWaitingText);
    timer = waitingTime;
    // currentOrderIndex stays as it is, so the same order is offered again after waitingTime.
    HideSubPanels();
}

void FoodDeliveryManager::ExpireOffer() {
    SetStatus(kOfferExpiredText);
    currentPhase = GamePhase::WaitingForOrder;
    timer = waitingTime;
    acceptOrder = false;
    HideSubPanels();
    // Must follow HideSubPanels, which hides the icon. An offer that ran out thus leaves the icon
    // on, while a rejected one does not.
    Show(mobileIcon, true);
}

// ---- pickup and delivery -----------------------------------------------------------------------

void FoodDeliveryManager::PickupOrder() {
    // Food taken outside the pickup phase, for instance after the time ran out, does not advance
    // the order.
    if (currentPhase != GamePhase::PickingUpOrder) return;
    isOrderPickedUp = true;
    currentPhase = GamePhase::DeliveringOrder;
    SetStatus(kDeliverText);
    // Replaces whatever was left of the pickup time: with 20 seconds to spare, the delivery still
    // gets deliveringTime and no more.
    timer = deliveringTime;
    if (FoodDeliveryData* page = CurrentPage()) {
        Show(page->deliverNotify, true);
        Show(page->pickNotify, false);
    }
    if (MissionData* mission = CurrentMission()) {
        Show(mission->deliverPoint, true);
        SetupMinimapRoute(mission->devliverDestinationPoint.get());
    }
}

void FoodDeliveryManager::DeliverOrder() {
    // This check, with the phase change below, makes the payment happen once: a second call finds
    // WaitingForOrder and returns before AddCoin.
    if (currentPhase != GamePhase::DeliveringOrder) return;
    RR_INVOKE(ShowShopOpenTutorial, 1.0f);
    currentPhase = GamePhase::WaitingForOrder;
    isOrderDelivered = true;
    SetStatus(kCompleteText);
    UIManager* ui = UIManager::Instance.get();
    if (ui) {
        if (engine::Text* t = ui->missionCompleteText.get()) t->setText(kCompleteText);
        ui->ShowMissionPanel();
    }
    // The wait for the next offer starts now, while the customer is still walking off. The page
    // and the index stay on this order until ShowNextOrder.
    timer = waitingTime;
    acceptOrder = false;
    if (ui) ui->AddCoin(kDeliveryCoins);
    ResetMinimapRoute();
}

void FoodDeliveryManager::ShowShopOpenTutorial() {
    if (UIManager* ui = UIManager::Instance.get()) order_steps::ShowHintUntil(ui->tap_GetFastVehicle, kGetFastVehicleKey);
}

void FoodDeliveryManager::FailPickup() {
    SetStatus(kFailedText);
    if (UIManager* ui = UIManager::Instance.get()) {
        // The reason is written before the panel opens; FailDelivery uses the same label with its
        // own text.
        if (engine::Text* t = ui->missionFailedText.get()) t->setText(kPickUpLateText);
        ui->ShowFailedPanel();
    }
    // Hidden while currentOrderIndex still names the failed order. The index is not moved, so a
    // later offer of the same page brings these objects back through RestoreMission and
    // AcceptOrder.
    if (MissionData* mission = CurrentMission()) Show(mission->pickUpPoint, false);
    if (engine::GameObject* root = MissionRootAt(currentOrderIndex)) root->SetActive(false);
    ResetOrderState();
}

void FoodDeliveryManager::FailDelivery() {
    SetStatus(kFailedText);
    if (UIManager* ui = UIManager::Instance.get()) {
        if (engine::Text* t = ui->missionFailedText.get()) t->setText(kDeliverLateText);
        ui->ShowFailedPanel();
    }
    // FailPickup's counterpart for the customer; the restaurant is hidden by ResetOrderState.
    if (MissionData* mission = CurrentMission()) Show(mission->deliverPoint, false);
    if (engine::GameObject* root = MissionRootAt(currentOrderIndex)) root->SetActive(false);
    // The customer's area held the vehicle until a hand-over that will not come now.
    if (vehicle_hold::EquippedHeld()) vehicle_hold::ReleaseEquipped();
    ResetOrderState();
}

// The common end of both failures. It returns the cycle to waiting and undoes what an accepted
// order changed outside this class: the character step, the carried food and the routes.
void FoodDeliveryManager::ResetOrderState() {
    currentPhase = GamePhase::WaitingForOrder;
    timer = waitingTime;
    HideSubPanels();
    acceptOrder = false;
    // PickupOrder leaves the restaurant's point shown, so after a failed delivery this is the step
    // that hides it; after a failed pickup it is already hidden.
    if (MissionData* mission = CurrentMission()) Show(mission->pickUpPoint, false);
    if (GameManager* hub = GameManager::instance.get()) hub->characterCurrent = CharacterCurrent::None;
    // Food still in the hands would leave the player unable to get back on the vehicle (the
    // mount refuses a player carrying food) with no order left to hand it to. Food in a
    // vehicle's bag stays where it is.
    if (ThirdPersonController* player = ThirdPersonController::instance.get()) player->PlaceInBag();
    // First the minimap route to the missed destination is dropped, then the on-foot line is
    // pointed back at the vehicle.
    ResetMinimapRoute();
    UpdateMobielLocation();
}

// ---- pages -------------------------------------------------------------------------------------

void FoodDeliveryManager::HideSubPanels() {
    // Goes through all pages, not just the current one, so a notice left open on another page
    // closes too. The page roots are different: only the current one is switched off below.
    for (const FoodDeliveryData& page : foodDeliverData) {
        Show(page.orderNotify, false);
        Show(page.pickNotify, false);
        Show(page.deliverNotify, false);
    }
    Show(noOrderPanel, true);
    Show(mobileIcon, false);
    if (FoodDeliveryData* page = CurrentPage()) Show(page->gameObject, false);
    if (UIManager* ui = UIManager::Instance.get())
        if (engine::RectTransform* panel = ui->mobileOrderTimmerPanel.get())
            engine::Tweens::Scale(panel->transform(), engine::Vector3(0, 1, 1), ui->closeDuration);
    // Undoes the phone outline that TransitionToAcceptingOrder enabled. The timer panel above is
    // likewise squeezed to zero width there and back to full size at the next offer.
    order_steps::Enable(mobileOutline, false);
}

void FoodDeliveryManager::ShowNextOrder() {
    const int count = pageCount();
    if (count == 0) return;
    // The old page is hidden before the index moves; afterwards CurrentPage would already be the
    // next one.
    if (FoodDeliveryData* page = CurrentPage()) Show(page->gameObject, false);
    ++currentOrderIndex;
    // Wraps to the first page: with 3 pages, 2 becomes 3 and then 0. With a single page the index
    // returns to 0 and the same order repeats.
    if (currentOrderIndex >= count || currentOrderIndex < 0) currentOrderIndex = 0;
    // Switches on the page's root only. The phase and timer are untouched, so the notice and its
    // buttons appear when the running wait ends.
    ShowOrderPanel(currentOrderIndex);
}

// ---- routes ------------------------------------------------------------------------------------

engine::Transform* FoodDeliveryManager::GetVehicleTransform() const {
    const GameManager* hub = GameManager::instance.get();
    if (!hub) return nullptr;
    const int index = GameManager::EquippedIndex();
    // Indexes from 0 up to kBikeCount are bikes and use their own position reference; any other
    // index goes through LookupVehicle.
    if (index >= 0 && index < GameManager::kBikeCount) {
        const BikeData* bike = static_cast<size_t>(index) < hub->bikeData.size() ? hub->bikeData[static_cast<size_t>(index)].get() : nullptr;
        if (!bike) {
            engine::Log::Warning(Str("bikeData array is empty or bikeData[", index, "] is null."));
            return nullptr;
        }
        return bike->bikePosition.get();
    }
    return hub->LookupVehicle(index).position();
}

void FoodDeliveryManager::SetupMinimapRoute(engine::Transform* destination) {
    engine::Transform* start = GetVehicleTransform();
    const GameManager* hub = GameManager::instance.get();
    engine::MinimapRoute* route = hub ? hub->minimapRoutes.get() : nullptr;
    // Without a vehicle position or a route object nothing changes, and a route drawn earlier
    // stays as it was.
    if (!start || !route) return;
    route->startPoint = start;
    route->destinationPoint = destination;
    route->ComputeAndShow();
}

void FoodDeliveryManager::ResetMinimapRoute() {
    const GameManager* hub = GameManager::instance.get();
    engine::MinimapRoute* route = hub ? hub->minimapRoutes.get() : nullptr;
    engine::Transform* dummy = hub ? hub->dummyPoint.get() : nullptr;
    if (!route || !dummy) return;
    // Start and destination are the same point, so the recomputed route has no length and leads
    // nowhere.
    route->startPoint = dummy;
    route->destinationPoint = dummy;
    route->ComputeAndShow();
}

void FoodDeliveryManager::UpdateMobielLocation() { order_steps::PointRouteLineAtVehicle(); }

// ---- description -------------------------------------------------------------------------------

void FoodDeliveryManager::Inspect(engine::Inspector& in) {
    in.Field("statusText", statusText, engine::Required);
    in.Field("timerText", timerText, engine::Required);
    in.Field("mobileTimmer", mobileTimmer);
    in.Field("noOrderPanel", noOrderPanel);
    in.Field("mobileOutline", mobileOutline);
    in.Field("foodDeliverData", foodDeliverData);
    in.Field("missionData", missionData);
    in.Field("missions", missions, engine::Required);
    // Start puts an index that matches no page back to 0.
    in.Field("currentOrderIndex", currentOrderIndex);
    in.Field("timer", timer);
    in.Field("isOrderAccepted", isOrderAccepted);
    in.Field("isOrderPickedUp", isOrderPickedUp);
    in.Field("isOrderDelivered", isOrderDelivered);
    // The four phase lengths in seconds. The timer is loaded from one of them at each phase
    // change, so a new value takes effect the next time its phase begins.
    in.Field("waitingTime", waitingTime);
    in.Field("acceptOrderTime", acceptOrderTime);
    in.Field("pickingUpTime", pickingUpTime);
    in.Field("deliveringTime", deliveringTime);
    in.Field("acceptOrder", acceptOrder);
    in.Field("mobileHand", mobileHand);
    in.Field("mobileIcon", mobileIcon);
    in.Field("currentPhase", currentPhase);
}
