#pragma once
// The gameplay HUD's hub: one component that holds every HUD element the scene's components
// show, hide, label or wire (buttons, hints, panels, texts, the fuel gauge), reached through
// UIManager::Instance. Its own operations are the coin wallet over the stored balance, the
// pop-up panels that open, stay and close by themselves, pause, restart and home behind the
// loading bar, the 250-coin rewarded video and the click sound (ui_manager.cpp). The player-mode
// switches, the fuel refill and the shop panel are operations of this same component, each in a
// file of its own beside this one.
//
// Every reference is set by the scene; an element is shown or hidden by (de)activating its
// object. A "scalable panel" is a rect whose scale the pop-ups animate; a "group" is a canvas
// group whose alpha fades an element with all its children.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class MinimapRenderer;
class RectTransform;
class Text;
}  // namespace engine

class UIManager : public engine::Component {
public:
    // The stored coin balance; an absent key reads 0.
    static constexpr const char* kCashKey = "Cash_Key";
    // The menu that home returns to, by name.
    static constexpr const char* kMainMenuScene = "MianMenu";
    static constexpr int kRewardCoins = 250;
    static constexpr float kLoadingSeconds = 5;
    // Tutorial flags of the player modes (absent = 0).
    static constexpr const char* kTapEnterExitKey = "Tap_Enter/Exit";
    static constexpr const char* kTapMobileKey = "Tap_Mobile";
    static constexpr const char* kGetFastVehicleKey = "Get_Fast_Vehicle";
    static constexpr const char* kTapAcceptKey = "Tap_Accept";
    // The mode switches: the fade each way and the hold of the vehicle while the rider steps off.
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kStepOffSeconds = 1;
    static constexpr float kHoldDamping = 20;
    static constexpr float kSteppedOffDamping = 0.1f;
    static constexpr float kLowFuelLevel = 0.3f;

    // The scene's HUD hub, set at creation; the last one created wins.
    static engine::Ref<UIManager> Instance;

    // ---- coin displays and the minimap ----
    engine::Ref<engine::Text> cash1;
    engine::Ref<engine::Text> cash2;
    engine::Ref<engine::MinimapRenderer> miniMapRenderer;

    // ---- pop-up panels (scaled from 0 to 1, closed by themselves after displayDuration) ----
    engine::Ref<engine::RectTransform> MissionComplete;
    engine::Ref<engine::RectTransform> missionFailed;
    engine::Ref<engine::RectTransform> notNoBikePanel;
    engine::Ref<engine::RectTransform> mobileOrderTimmerPanel;  // opens to (1,1,1), collapses to (0,1,1)
    engine::Ref<engine::RectTransform> bikeSpeedPanel;
    engine::Ref<engine::RectTransform> firstPlaceInBag;
    engine::Ref<engine::RectTransform> notHoldingFoodBag;
    engine::Ref<engine::RectTransform> firstOrderComplete;

    // ---- panels ----
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> lowCashPanel;
    engine::Ref<engine::GameObject> fuelPanel;

    // ---- tutorial hints (shown while their stored flag is 0) ----
    engine::Ref<engine::GameObject> mobileDrag;
    engine::Ref<engine::GameObject> useJoystick;
    engine::Ref<engine::GameObject> tapToEnterAndExit;
    engine::Ref<engine::GameObject> tapToMobile;
    engine::Ref<engine::GameObject> acceptOrder;  // the accept hint (not the order cycle's flag)
    engine::Ref<engine::GameObject> tapToPickOrder;
    engine::Ref<engine::GameObject> putOrder;
    engine::Ref<engine::GameObject> takeOrderFormBag;
    engine::Ref<engine::GameObject> tap_GetFastVehicle;

    // ---- pop-up texts ----
    engine::Ref<engine::Text> missionCompleteText;
    engine::Ref<engine::Text> missionFailedText;

    // ---- buttons (objects carrying a Button, shown and hidden by the zones) ----
    engine::Ref<engine::GameObject> SwitchButton;  // mount/dismount
    engine::Ref<engine::GameObject> placeInbag;    // the bike's bag
    engine::Ref<engine::GameObject> vanPlaceInbag;  // the van's rear doors
    engine::Ref<engine::GameObject> orderPickUp;    // take the food at the cook
    engine::Ref<engine::GameObject> vanSwitchBtn;   // enter/leave the van
    engine::Ref<engine::GameObject> deliverPickUpOrder;  // hand the food over
    engine::Ref<engine::Button> mobileBtn;          // the phone
    engine::Ref<engine::GameObject> playerJoyStick;  // on-foot joystick

    // ---- groups and the fuel gauge ----
    engine::Ref<engine::CanvasGroup> playerBikeCanvas;  // the bike HUD: 0 on foot, 1 riding
    engine::Ref<engine::CanvasGroup> bikePanelCanvas;   // the bike's drive controls: 0 on an empty tank
    engine::Ref<engine::Image> fillImage;               // fuel gauge: fill 1 full, 0 empty
    float fillSpeed = 0.2f;                             // gauge units per second of held throttle
    engine::Ref<engine::Image> fuelIndicator;           // low-fuel icon

    // ---- pop-up timing, seconds ----
    float popDuration = 0.5f;
    float closeDuration = 0.5f;
    float displayDuration = 2.0f;  // real time: runs while paused

    // ---- mode switches, loading bar, hints ----
    engine::Ref<engine::CanvasGroup> imageCanvasGroup;  // full-screen fade of the mode switches
    bool isVanMode = false;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Image> loadingFiller;
    engine::Ref<engine::GameObject> switchHandImage;

    // ---- wallet (neither flushes the store) ----
    void UdpdateCoin();
    void AddCoin(int coin);
    void SpendCoin(int coin);  // no lower bound: callers test the balance first

    // ---- pop-ups: open from scale 0, stay displayDuration of real time, close by themselves ----
    void ShowMissionPanel();
    void CloseMissionPanel();
    void ShowFailedPanel();
    void CloseFailedPanel();
    void ShowNotOnBikePanel();
    void CloseNotOnBikePanel();
    void ShowBikeSpeedPanel();
    void CloseBikeSpeedPanel();
    void ShowPlaceFirstPanel();
    void ClosePlaceFirstPanel();
    void ShowNotHoldingPanel();
    void CloseNotHoldingPanel();
    void ShowFirstOrderCompletePanel();
    void CloseFirstOrderCompletePanel();
    // The phone's order timer: opens to (1,1,1), collapses sideways to (0,1,1).
    void ShowMobileOrderTimmerPanel();
    void CloseMobileOrderTimmerPanel();

    // ---- pause and scene changes ----
    void PauseGame();
    void ResumeGame();
    // Both run the loading bar first; a press while a load is under way is ignored.
    void RestartGame();
    void HomeGame();
    bool isLoadingScene() const { return loadingScene_; }

    // ---- other handlers ----
    // A rewarded video that pays kRewardCoins when the ad manager grants it.
    void GiveReward();
    void PopSound();

    // ---- player modes (ui_manager_modes.cpp) ----
    void ToggleBikeMode();
    void ToggleVan();
    void PlayerOnBikeMobile();
    engine::Routine FadeAndSwitch(bool isOnBike);
    engine::Routine StopBike();
    engine::Routine FadeAndVanSwitch(bool isVanMode);
    engine::Routine StopVan();
    void EnableVanMode();
    void DisableVanMode();
    // A mount, dismount or van switch is under way (a press meanwhile is ignored).
    bool isSwitching() const { return switching_; }

    // ---- fuel refill (fuel_refill.cpp) ----
    void FuelRefillWithCash();
    void FuelRefillWithAd();
    void FuelOnAd();
    void CloseFuelPumpPanel();
    void UNFreezeBike();
    // ---- the vehicle shop panel (shop_panel.cpp) ----
    void ShowShopPanel();
    void HideShopPanel();

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& in) override;

private:
    using Close = void (UIManager::*)();
    void OpenPopup(engine::RectTransform* panel, Close close);
    void ClosePopup(engine::RectTransform* panel);
    void RunLoadingBar(std::function<void()> onFilled);
    void LoadWhenFilled(std::string scene);
    engine::Routine Fade(float alpha);

    bool loadingScene_ = false;
    bool switching_ = false;
};
