#pragma once
// The order cycle: the gameplay scene's one order state machine. It offers one order at a time
// on the phone, runs one countdown for the current phase, takes the accept and reject buttons of
// the order's phone page, and is told by the restaurant (PickUpPoint) that the food was picked up
// and by the customer (DeliverPoint) that it was handed over. It writes the status line and the
// countdown, opens and closes the phone's pages and notices, shows and hides the order's mission
// objects, draws the minimap route to where the order goes next and pays 150 coins a delivery.
//
// A pickup or delivery countdown that runs out fails the order with a pop-up and costs nothing;
// an offer that runs out only changes the status line. Either way the same order is offered
// again after the wait; only a completed delivery moves on to the next page.
//
// Every index into the pages, the missions and the mission roots is checked against the array
// it reads, so a scene with fewer entries than it should have loses that order's objects, not
// the game.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Outline;
class Text;
class Transform;
}  // namespace engine

// One order page of the phone.
struct FoodDeliveryData {
    engine::Ref<engine::GameObject> gameObject;  // the page's root
    engine::Ref<engine::GameObject> orderNotify;  // the offer, with accept and reject
    engine::Ref<engine::GameObject> pickNotify;
    engine::Ref<engine::GameObject> deliverNotify;
    engine::Ref<engine::Text> orderNotifyText;  // countdowns on the three notices
    engine::Ref<engine::Text> pickNotifyText;
    engine::Ref<engine::Text> deliverNotifyText;
    engine::Ref<engine::Button> orderAccepted;
    engine::Ref<engine::Button> orderRejected;

    void Inspect(engine::Inspector& in) const;
};

// The places of one order.
struct MissionData {
    engine::Ref<engine::GameObject> pickUpPoint;  // the restaurant's cook and pickup zone
    engine::Ref<engine::Transform> pickUpDestinationPoint;  // minimap route's end while picking up
    engine::Ref<engine::Transform> pickPointArrow;  // on-foot route's end in the restaurant's area
    engine::Ref<engine::GameObject> deliverPoint;  // the customer and its zone
    engine::Ref<engine::Transform> devliverDestinationPoint;  // minimap route's end while delivering
    engine::Ref<engine::Transform> deliverArrow;  // on-foot route's end once the food is out of the bag
    engine::Ref<engine::GameObject> deliverPointingArrow;  // leads to the customer's area

    void Inspect(engine::Inspector& in) const;
};

// The notices, texts and buttons of an order page as a component of its own; nothing refers
// to it (the cycle reads the pages as FoodDeliveryData).
class FoodDeliverData : public engine::Component {
public:
    engine::Ref<engine::GameObject> orderNotify;
    engine::Ref<engine::GameObject> pickNotify;
    engine::Ref<engine::GameObject> deliverNotify;
    engine::Ref<engine::Text> orderNotifyText;
    engine::Ref<engine::Text> pickNotifyText;
    engine::Ref<engine::Text> deliverNotifyText;
    engine::Ref<engine::Button> orderAccepted;
    engine::Ref<engine::Button> orderRejected;

    void Inspect(engine::Inspector& in) override;
};

class FoodDeliveryManager : public engine::Component {
public:
    enum class GamePhase : int { WaitingForOrder = 0, AcceptingOrder = 1, PickingUpOrder = 2, DeliveringOrder = 3, Failed = 4 };

    static constexpr int kDeliveryCoins = 150;
    static constexpr const char* kTapAcceptKey = "Tap_Accept";
    static constexpr const char* kGetFastVehicleKey = "Get_Fast_Vehicle";

    // The status line, word for word.
    static constexpr const char* kWaitingText = "Waiting for Order...";
    static constexpr const char* kOfferExpiredText = "Waiting for new order...";
    static constexpr const char* kAcceptText = "Accept the Order!";
    static constexpr const char* kPickUpText = "Pick up the order from the restaurant.";
    static constexpr const char* kDeliverText = "Deliver the order to the customer.";
    static constexpr const char* kFailedText = "Waiting For Next Order...";
    static constexpr const char* kCompleteText = "Delivery Complete! Waiting for next order...";
    static constexpr const char* kPickUpLateText = "You didn't pick up the order in time.";
    static constexpr const char* kDeliverLateText = "You didn't deliver the order in time.";

    // ---- set by the scene, in declaration order ----
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> mobileTimmer;
    engine::Ref<engine::GameObject> noOrderPanel;
    engine::Ref<engine::Outline> mobileOutline;
    std::vector<FoodDeliveryData> foodDeliverData;  // one phone page per order
    std::vector<MissionData> missionData;            // one mission per order
    std::vector<engine::Ref<engine::GameObject>> missions;  // one mission root per order
    int currentOrderIndex = 0;
    float timer = 0;
    bool isOrderAccepted = false;
    bool isOrderPickedUp = false;
    bool isOrderDelivered = false;
    float waitingTime = 10;
    float acceptOrderTime = 20;
    float pickingUpTime = 15;
    float deliveringTime = 20;
    // An accepted order is running; the shop button refuses the shop while it is set. Static: it
    // keeps its value across a reload of the scene until the next offer clears it.
    static bool acceptOrder;
    engine::Ref<engine::GameObject> mobileHand;
    engine::Ref<engine::GameObject> mobileIcon;
    GamePhase currentPhase = GamePhase::WaitingForOrder;

    // The scene's order cycle: the last one created; never cleared.
    static engine::Ref<FoodDeliveryManager> instance;

    // ---- what the restaurant, the customer and the phone page call ----
    void PickupOrder();   // only while picking up
    void DeliverOrder();  // only while delivering
    void ShowNextOrder();
    void UpdateMobielLocation();  // the on-foot route line to the equipped vehicle
    void AcceptOrder();
    void RejectOrder();
    void ShowShopOpenTutorial();

    // "mm:ss" of a countdown; negative reads 00:00.
    static std::string FormatTime(float seconds);

    // The current order's records, or null when the index lies outside that array.
    FoodDeliveryData* CurrentPage() { return PageAt(currentOrderIndex); }
    MissionData* CurrentMission() { return MissionAt(currentOrderIndex); }
    FoodDeliveryData* PageAt(int index);
    MissionData* MissionAt(int index);
    engine::GameObject* MissionRootAt(int index) const;
    int pageCount() const { return static_cast<int>(foodDeliverData.size()); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    void InitializeOrder();
    void UpdateTimer();
    void HandlePhaseTransition();
    void TransitionToAcceptingOrder();
    void ExpireOffer();
    void FailPickup();
    void FailDelivery();
    void ResetOrderState();
    void HideSubPanels();
    void ShowOrderPanel(int index);
    void ShowOrderNotify();
    void AddButtonFunction();
    void RestoreMission(int index);
    void SetupMinimapRoute(engine::Transform* destination);
    void ResetMinimapRoute();
    engine::Transform* GetVehicleTransform() const;
    void WriteCountdown();
    void SetStatus(const char* text);
};

const char* EnumName(FoodDeliveryManager::GamePhase phase);
