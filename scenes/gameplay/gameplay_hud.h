#pragma once
// The gameplay HUD: one screen canvas holding every element the hub (UIManager) lists, laid out
// for a phone held sideways and scaled from 1280 x 720. The builder returns the hub and the
// elements the rest of the scene wires to its own components (the bikes' hold buttons, the
// throttle's pointer events, the van's pedals, the shop rows, the fuel markers). A field the
// builder leaves null is simply not wired.
//
// Layout, in reference pixels: the coin counter, the video reward and the minimap top left; the
// pause button top right; the fuel gauge and the order timer top centre; the phone button on the
// right edge above the drive controls; the vehicle and order actions in one row of three slots at
// the bottom centre (bag | get on/off, van in/out | pick up, deliver), between the drive
// controls; the pop-ups in the middle; the fade, the pause panel and the loading panel over it
// all (those three on the canvas "HUDOverlay"). Paths of the buttons a script clicks are in
// kHud... below.
#include <array>
#include <vector>

#include "scenes/common/bike_hold_buttons.h"

class OnFootJoystick;
class ThirdPersonController;
class UIManager;

namespace engine {
class Button;
class GameObject;
class NavigationMarker;
class NavigationMarkerSystem;
class Text;
class Transform;
class World;
}  // namespace engine

namespace Torvik_Pro {
class UiButton_Torvik_Pro;
}  // namespace Torvik_Pro

namespace scenes::gameplay {

// One row of the vehicle shop, by vehicle index (0-6 bikes, 7-8 vans).
struct ShopRowElements {
    engine::GameObject* itemPanel = nullptr;
    engine::Text* priceText = nullptr;           // "Owned" or "Price: N"
    engine::Button* cashButton = nullptr;        // buy
    engine::Button* equipButton = nullptr;       // its label is the Text inside it
    engine::GameObject* equippedIndicator = nullptr;
    engine::GameObject* congratsImage = nullptr;  // the row's picture inside the congratulation panel
};
inline constexpr int kShopRowCount = 9;

// The bike's hold buttons (the base; inside UIManager.bikePanelCanvas) are read by every bike's
// input; the throttle's hold start and end also drive the fuel drain (GameManager).
struct GameplayHud : kit::BikeHoldButtons {
    UIManager* ui = nullptr;

    Torvik_Pro::UiButton_Torvik_Pro* switchCamera = nullptr;  // the bike's camera rig switch

    // ---- the van's pedals (inside vanUI), read by both vans' pedal input ----
    Torvik_Pro::UiButton_Torvik_Pro* vanThrottle = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* vanBrake = nullptr;  // brakes, reverses once stopped
    Torvik_Pro::UiButton_Torvik_Pro* vanSteerLeft = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* vanSteerRight = nullptr;
    Torvik_Pro::UiButton_Torvik_Pro* vanHandBrake = nullptr;

    // ---- mode HUDs (GameManager.playerUI and GameManager.vanUI) ----
    engine::GameObject* playerUI = nullptr;  // the on-foot controls: joystick, drag area, view toggle
    engine::GameObject* vanUI = nullptr;     // the van's pedals; hidden at start
    engine::Button* onFootViewToggle = nullptr;  // GameManager::ThirdPersonCameraToggle
    engine::GameObject* dragArea = nullptr;      // see-through, behind every on-foot button (CameraDragArea)
    OnFootJoystick* joystick = nullptr;          // on UIManager.playerJoyStick; the scene sets its character

    // ---- the order cycle's HUD texts: the status line ("HUD/OrderStatus") and the countdown
    // inside UIManager.mobileOrderTimmerPanel ----
    engine::Text* orderStatusText = nullptr;
    engine::Text* orderTimerText = nullptr;

    // ---- on-screen navigation markers: the system the hub switches between views, and the
    // markers shown when the fuel runs low (GameManager.HudItem), one per fuel pump; the scene
    // sets their targets ----
    engine::NavigationMarkerSystem* navigationSystem = nullptr;
    std::vector<engine::NavigationMarker*> fuelMarkers;

    // ---- the vehicle shop (ShopManager wires and refreshes the rows) ----
    std::array<ShopRowElements, kShopRowCount> shopRows{};
    engine::Text* shopCashText = nullptr;  // ShopManager.cashText
    engine::GameObject* congratsPanel = nullptr;
};

// Paths of the HUD's buttons, for scripts and tests (World::Find finds shown objects only).
inline constexpr const char* kHudSwitchButton = "HUD/SwitchButton";
inline constexpr const char* kHudVanSwitchButton = "HUD/VanSwitchButton";
inline constexpr const char* kHudPhoneButton = "HUD/PhoneButton";
inline constexpr const char* kHudPlaceInBagButton = "HUD/PlaceInBagButton";
inline constexpr const char* kHudVanPlaceInBagButton = "HUD/VanPlaceInBagButton";
inline constexpr const char* kHudPickUpOrderButton = "HUD/PickUpOrderButton";
inline constexpr const char* kHudDeliverOrderButton = "HUD/DeliverOrderButton";
inline constexpr const char* kHudPauseButton = "HUD/TopBar/PauseButton";
inline constexpr const char* kHudRewardButton = "HUD/TopBar/RewardButton";
inline constexpr const char* kHudResumeButton = "HUDOverlay/PausePanel/Box/ResumeButton";
inline constexpr const char* kHudRestartButton = "HUDOverlay/PausePanel/Box/RestartButton";
inline constexpr const char* kHudHomeButton = "HUDOverlay/PausePanel/Box/HomeButton";
inline constexpr const char* kHudPauseRewardButton = "HUDOverlay/PausePanel/Box/RewardButton";

GameplayHud BuildGameplayHud(engine::World& world);
// The on-foot controls drive the walking character, once the scene has made it.
void ConnectHudToPlayer(const GameplayHud& hud, ThirdPersonController* walker);

namespace hud_detail {
// The pieces of the builder (gameplay_hud_*.cpp); each fills in its part of the hub and `hud`.
void BuildModeControls(engine::World& world, engine::Transform* canvas, GameplayHud& hud);
void BuildActions(engine::World& world, engine::Transform* canvas, GameplayHud& hud);
void BuildHints(engine::World& world, engine::Transform* canvas, GameplayHud& hud);
void BuildPopups(engine::World& world, engine::Transform* canvas, GameplayHud& hud);
void BuildOverlays(engine::World& world, engine::Transform* canvas, UIManager& ui);
}  // namespace hud_detail

}  // namespace scenes::gameplay
