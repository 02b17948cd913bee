// The player's three modes and the switches between them: on foot, on the equipped bike, in the
// equipped van. Every switch hides behind a full-screen fade: the flags, the shown character,
// the cameras, the minimap camera and the HUD change while the overlay is opaque, and the
// vehicle is held still while the rider steps off. The phone button raises the handlebar phone
// or takes out the van phone, and refuses on foot.
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/packages/character_motor.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/minimap_renderer.h"
#include "engine/packages/navigation_marker_system.h"
#include "engine/packages/vehicle_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/camera_follow.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/sound_manager.h"
#include "game/Scripts/third_person_controller.h"
#include "game/Scripts/ui_manager.h"
#include "game/Scripts/van_data.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace {

using engine::GameObject;
using engine::Ref;

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

// Overload for references to a component: it switches the whole object the component sits on. For
// a Ref<GameObject> the plain function above wins, since a non-template is preferred on an equal
// match.
template <class C>
void SetShown(const Ref<C>& component, bool shown) {
    if (C* c = component.get()) c->gameObject()->SetActive(shown);
}

// Turns only the component on or off; its object stays active, so switching off a camera or a
// minimap item does not hide the object that carries it.
template <class C>
void SetOn(const Ref<C>& component, bool on) {
    if (C* c = component.get()) c->setEnabled(on);
}

void SetAlpha(const Ref<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.get()) g->setAlpha(alpha);
}

bool StoredFlag(const char* key) { return engine::Prefs().GetInt(key, 0) != 0; }

// Saved at once, so a hint already learned does not depend on a later save to stay learned.
void StoreFlag(const char* key) {
    engine::Prefs().SetInt(key, 1);
    engine::Prefs().Save();
}

void PlayBell() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySoundFX(sound->bellRing);
}

void ShowOnMinimap(const UIManager& ui, engine::MinimapCamera* camera) {
    engine::MinimapRenderer* map = ui.miniMapRenderer.get();
    if (map && camera) map->Show(camera);
}

// A missing gauge reads as an empty tank: SetBikeInput then keeps the bike's input off, and the
// low-fuel icon is shown on mounting, since 0 is below 0.3.
float GaugeLevel(const UIManager& ui) {
    const engine::Image* gauge = ui.fillImage.get();
    return gauge ? gauge->fillAmount() : 0.0f;
}

// The on-foot player walks again, or stands still while being moved.
void SetWalking(const GameManager& hub, bool walking) {
    SetOn(hub.thirdPersonController, walking);
    SetOn(hub.playerCharacterControl, walking);
}

void SetDamping(engine::Rigidbody* body, float damping) {
    if (!body) return;
    body->setAngularDrag(damping);
    body->setDrag(damping);
}

// Without a player or an exit point nobody is moved. The follow camera is placed last because it
// has to line up with the player's new position and rotation.
void PlacePlayerAt(const GameManager& hub, engine::Transform* exit) {
    GameObject* player = hub.player.get();
    if (!player || !exit) return;
    player->transform()->setPosition(exit->position());
    player->transform()->setRotation(exit->rotation());
    if (CameraFollow* view = hub.playerFollowCamera.get()) view->PlaceBehindPlayer();
}

// A parked bike must not ride off on the walking keys: its input is off while nobody sits on
// it, and cleared so no held value carries on.
void SetBikeInput(BikeData& bike, bool riding, float gauge) {
    Torvik_Pro::BikeInputProvider* input = bike.bikeInputProvider.get();
    if (!input) return;
    // Someone must be riding and there must be fuel: riding with 0.4 on the gauge turns the input
    // on, riding with 0 keeps it off, and on foot the gauge does not matter.
    input->setEnabled(riding && gauge > 0);
    if (riding) return;
    if (Torvik_Pro::TorvikBikeControllerPro* controller = input->torvikBikeControllerPro.get())
        controller->bikeInput = {};
}

// With the food in the bag, every switch points the way to the customer again.
void ShowDeliveryArrow(const GameManager& hub) {
    if (hub.deliveryState != DeliverState::Delivery) return;
    FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
    if (MissionData* mission = orders ? orders->CurrentMission() : nullptr) SetShown(mission->deliverPointingArrow, true);
}

// The order cycle's tutorial hand on the phone.
void SetPhoneHandShown(bool shown) {
    if (FoodDeliveryManager* orders = FoodDeliveryManager::instance.get()) SetShown(orders->mobileHand, shown);
}

bool PlayerCarriesFood() {
    const ThirdPersonController* player = ThirdPersonController::instance.get();
    return player && player->IsCarryingFood();
}

}  // namespace

// ---- the fade --------------------------------------------------------------------------------

engine::Routine UIManager::Fade(float alpha) {
    if (engine::CanvasGroup* overlay = imageCanvasGroup.get())
        engine::Tweens::Fade(overlay, alpha, kFadeSeconds).SetLink(this);
    // The wait has the length of the tween and runs even without an overlay, so the switches keep
    // the same half-second steps either way.
    co_await engine::WaitForSeconds{kFadeSeconds};
}

// ---- the bike --------------------------------------------------------------------------------

void UIManager::ToggleBikeMode() {
    GameManager* hub = GameManager::instance.get();
    if (!hub) return;
    if (switching_) {
        engine::Log::Info("UIManager: a switch is under way; the mount button waits for it");
        return;
    }
    BikeData* bike = hub->EquippedVehicle().bike;
    if (!bike) {
        engine::Log::Warning("UIManager: no bike is equipped; nothing to get on or off");
        return;
    }
    // Read before the fade, because FadeAndSwitch changes isPlayerOnBike only once the screen is
    // covered.
    const bool dismount = hub->isPlayerOnBike;
    PlayBell();
    // Set for both directions: mounting keeps the bike as the markers' player, while dismounting
    // hands them back to the walking player under the fade.
    if (engine::NavigationMarkerSystem* markers = hub->navigationSystem.get())
        markers->playerTransform = bike->transform();
    // Locked before the routine starts and unlocked by its last step; the van switch uses the same
    // flag, so the two cannot overlap their fades.
    switching_ = true;
    StartRoutine(FadeAndSwitch(dismount));

    StoreFlag(kTapEnterExitKey);
    SetShown(tapToEnterAndExit, false);
    SetShown(tapToMobile, !StoredFlag(kTapMobileKey));
    if (hub->characterCurrent == CharacterCurrent::DeliverOrder) SetShown(SwitchButton, false);
    // The flag is stored only when the hint is on screen; a mount without the hint leaves the flag
    // untouched.
    if (GameObject* hint = tap_GetFastVehicle.get(); hint && hint->activeSelf()) {
        StoreFlag(kGetFastVehicleKey);
        hint->SetActive(false);
    }
}

// isOnBike is the state before the switch: true gets the rider off, false puts the player on. The
// screen takes 0.5 s to cover and 0.5 s to uncover, with the swap in between.
engine::Routine UIManager::FadeAndSwitch(bool isOnBike) {
    co_await Fade(1);
    GameManager* hub = GameManager::instance.get();
    BikeData* bike = hub ? hub->EquippedVehicle().bike : nullptr;
    if (!hub || !bike) {
        // Giving up still has to clear the overlay and the lock; otherwise the screen would stay
        // covered and later presses would be ignored.
        co_await Fade(0);
        switching_ = false;
        co_return;
    }
    ShowDeliveryArrow(*hub);
    if (isOnBike) {
        // Started but not awaited: the step-off takes a frame plus 1 s, while this routine goes on
        // to swap the HUD and fade back in.
        StartRoutine(StopBike());
        SetAlpha(playerBikeCanvas, 0);
        bike->MobileArm();
        SetShown(hub->player, true);
        SetShown(hub->playerCamera, true);
        SetShown(hub->playerUI, true);
        SetOn(hub->thirdPersonMiniMapItem, true);
        SetShown(hub->bikeThirdPersonCamera, false);
        if (engine::NavigationMarkerSystem* markers = hub->navigationSystem.get()) {
            GameObject* camera = hub->playerCamera.get();
            markers->playerCamera = camera ? camera->GetComponent<engine::Camera>() : nullptr;
            GameObject* player = hub->player.get();
            markers->playerTransform = player ? player->transform() : nullptr;
        }
        SetShown(bike->firstPerson, false);
        SetShown(bike->thirdPerson, false);
        hub->isPlayerOnBike = false;
        hub->isFirstPerson = true;  // the next mount starts in the first-person view
        SetOn(bike->bikeMiniMapItem, false);
        ShowOnMinimap(*this, hub->playerMiniMapCamera.get());
        SetShown(hub->bikeThirdPersonCamera, false);
        SetShown(bike->fpsCamera, false);
        SetShown(SwitchButton, false);
        SetShown(fuelIndicator, false);
        SetBikeInput(*bike, false, GaugeLevel(*this));
    } else {
        hub->ToggleCamera();
        SetAlpha(playerBikeCanvas, 1);
        SetShown(hub->player, false);
        SetShown(hub->playerCamera, false);
        SetShown(hub->playerUI, false);
        SetShown(placeInbag, false);
        hub->isPlayerOnBike = true;
        SetOn(bike->bikeMiniMapItem, true);
        // The icon is brought up to date on mounting: a gauge at 0.25 shows it, one at 0.5 hides
        // it.
        SetShown(fuelIndicator, GaugeLevel(*this) <= kLowFuelLevel);
        SetBikeInput(*bike, true, GaugeLevel(*this));
    }
    co_await Fade(0);
    switching_ = false;
}

// Gets the rider off in three steps: walking off and the bike held by damping 20, a frame later
// the player moved to the exit, one second later walking on again and the damping down to 0.1.
engine::Routine UIManager::StopBike() {
    GameManager* hub = GameManager::instance.get();
    if (!hub) co_return;
    BikeData* bike = hub->EquippedVehicle().bike;
    engine::Rigidbody* body = bike ? bike->bikeRigidBody.get() : nullptr;
    SetWalking(*hub, false);
    SetDamping(body, kHoldDamping);
    // Leaves a frame between switching the walking components off and moving the player, whose
    // object FadeAndSwitch has shown by then.
    co_await engine::NextFrame{};
    // The hub and the bike may have gone with the scene while this waited.
    hub = GameManager::instance.get();
    if (!hub) co_return;
    bike = hub->EquippedVehicle().bike;
    PlacePlayerAt(*hub, bike ? bike->playerExitPosition.get() : nullptr);
    co_await engine::WaitForSeconds{kStepOffSeconds};
    hub = GameManager::instance.get();
    if (!hub) co_return;
    SetWalking(*hub, true);
    bike = hub->EquippedVehicle().bike;
    // Ends the hold; without this the bike would keep damping 20 and drag heavily on the next
    // ride.
    SetDamping(bike ? bike->bikeRigidBody.get() : nullptr, kSteppedOffDamping);
}

// ---- the van ---------------------------------------------------------------------------------

void UIManager::ToggleVan() {
    if (switching_) {
        engine::Log::Info("UIManager: a switch is under way; the van button waits for it");
        return;
    }
    // Applies in both directions: with food in hand the player can neither get into the van nor
    // out of it.
    if (PlayerCarriesFood()) {
        ShowPlaceFirstPanel();
        return;
    }
    // Only getting in needs an equipped van; getting out is allowed without one, so a missing van
    // does not keep the player in van mode.
    if (!isVanMode && !GameManager::Equipped().van) {
        engine::Log::Warning("UIManager: no van is equipped; nothing to get into");
        return;
    }
    // Flips at the press, while the hub's isPlayerInVan follows only under the covered screen,
    // half a second later.
    isVanMode = !isVanMode;
    PlayBell();
    switching_ = true;
    StartRoutine(FadeAndVanSwitch(isVanMode));
}

engine::Routine UIManager::FadeAndVanSwitch(bool vanMode) {
    co_await Fade(1);
    if (GameManager* hub = GameManager::instance.get()) {
        ShowDeliveryArrow(*hub);
        if (vanMode) EnableVanMode();
        else DisableVanMode();
        hub->isPlayerInVan = vanMode;
    }
    co_await Fade(0);
    switching_ = false;
}

void UIManager::EnableVanMode() {
    GameManager* hub = GameManager::instance.get();
    if (!hub) return;
    SetShown(hub->vanUI, true);
    SetOn(hub->vanCamera, true);
    ShowOnMinimap(*this, hub->vanMinimapCamera.get());
    SetOn(hub->thirdPersonMiniMapItem, false);
    // Switches off the items of all listed vans first, so a van equipped earlier does not stay on
    // the minimap beside the current one.
    for (const Ref<VanData>& van : hub->vanData)
        if (VanData* v = van.get()) SetOn(v->vanMiniMapItem, false);
    if (VanData* van = hub->EquippedVehicle().van) {
        SetOn(van->vanMiniMapItem, true);
        if (engine::VehicleController* car = van->carController.get()) car->canControl = true;
    }
    SetShown(hub->player, false);
    SetShown(hub->playerCamera, false);
    SetShown(hub->playerUI, false);
}

void UIManager::DisableVanMode() {
    GameManager* hub = GameManager::instance.get();
    if (!hub) return;
    ShowOnMinimap(*this, hub->playerMiniMapCamera.get());
    StartRoutine(StopVan());
    SetShown(hub->vanUI, false);
    SetOn(hub->vanCamera, false);
    // Goes through all listed vans, not just the equipped one, so a van equipped earlier does not
    // keep its controls on.
    for (const Ref<VanData>& van : hub->vanData) {
        VanData* v = van.get();
        if (!v) continue;
        SetOn(v->vanMiniMapItem, false);
        if (engine::VehicleController* car = v->carController.get()) car->canControl = false;
    }
    SetOn(hub->thirdPersonMiniMapItem, true);
    SetShown(hub->player, true);
    SetShown(hub->playerCamera, true);
    SetShown(hub->playerUI, true);
}

// Takes the same three steps as StopBike, with the equipped van's body and exit. If the van is
// missing after a wait, the player is not moved but still gets walking back.
engine::Routine UIManager::StopVan() {
    GameManager* hub = GameManager::instance.get();
    if (!hub) co_return;
    VanData* van = hub->EquippedVehicle().van;
    SetWalking(*hub, false);
    SetDamping(van ? van->VanRigidBody.get() : nullptr, kHoldDamping);
    co_await engine::NextFrame{};
    hub = GameManager::instance.get();
    if (!hub) co_return;
    van = hub->EquippedVehicle().van;
    PlacePlayerAt(*hub, van ? van->playerExitPosition.get() : nullptr);
    co_await engine::WaitForSeconds{kStepOffSeconds};
    hub = GameManager::instance.get();
    if (!hub) co_return;
    SetWalking(*hub, true);
    van = hub->EquippedVehicle().van;
    SetDamping(van ? van->VanRigidBody.get() : nullptr, kSteppedOffDamping);
}

// ---- the phone -------------------------------------------------------------------------------

void UIManager::PlayerOnBikeMobile() {
    GameManager* hub = GameManager::instance.get();
    if (!hub) return;
    const VehicleSelection vehicle = hub->EquippedVehicle();
    if (hub->isPlayerOnBike) {
        if (vehicle.bike) vehicle.bike->MoveMobileToggle();
    } else if (hub->isPlayerInVan) {
        if (vehicle.van) vehicle.van->VanMoveMobileToggle();
    } else {
        // On foot nothing is stored, and the phone hint stays as it is.
        ShowNotOnBikePanel();
        return;
    }
    StoreFlag(kTapMobileKey);
    SetShown(tapToMobile, false);

    // Until the first order is accepted, the raised phone is the only way on.
    const bool accepted = StoredFlag(kTapAcceptKey);
    // With the flag absent, accepted is false: the hint and the hand appear, and the phone and
    // mount buttons stop responding, so neither can be used to lower the phone or leave the bike.
    // With the flag at 1 all four are reversed.
    SetShown(acceptOrder, !accepted);
    SetPhoneHandShown(!accepted);
    if (engine::Button* phone = mobileBtn.get()) phone->setInteractable(accepted);
    if (GameObject* mount = SwitchButton.get())
        if (auto* button = mount->GetComponent<engine::Button>()) button->setInteractable(accepted);
}
