/*
 * Moves the handlebar phone, drains the shared fuel gauge and runs the low-fuel alert for a bike.
 * The phone state lives in isMobileMove, and both ways of lowering it clear that flag.
 * DecreaseFill is the centre of the fuel part: each frame it lowers the gauge, starts the alert
 * once at the threshold and freezes the equipped vehicle when the gauge is empty. The hub and HUD
 * are looked up through their singletons at each use, and a missing one skips the work that needs
 * it.
 */
#include "game/Scripts/bike_data.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/ui_manager.h"
#include "game/bike/bike_input_provider.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

UIManager* Hud() { return UIManager::Instance.get(); }

}  // namespace

// ---- the phone -------------------------------------------------------------------------------

engine::GameObject* BikeData::PhoneScreen() {
    const GameManager* hub = GameManager::instance.get();
    engine::GameObject* phone = hub ? hub->mobile.get() : nullptr;
    if (!phone) return nullptr;
    engine::Transform* t = phone->transform();
    // Both levels are checked before GetChild(0), so a phone prop without the expected nesting
    // gives null, and SetPhoneScreen then does nothing.
    if (t->childCount() == 0) return nullptr;
    t = t->GetChild(0);
    if (t->childCount() == 0) return nullptr;
    return t->GetChild(0)->gameObject();
}

void BikeData::SetPhoneScreen(bool shown) {
    if (engine::GameObject* screen = PhoneScreen()) screen->SetActive(shown);
}

// The flag picks the direction and flips at once, not when the tween ends, so a second call during
// the move sends the phone back the other way. The tween moves the phone mounted on this bike,
// while the screen is found through the hub's phone prop.
void BikeData::MoveMobileToggle() {
    engine::GameObject* phone = mobile.get();
    if (isMobileMove) {
        // The lowered phone rests at local zero, the origin of its parent, so the mount's own
        // placement decides where that is.
        if (phone) engine::Tweens::LocalMove(phone->transform(), engine::Vector3::zero(), moveDuration);
        SetPhoneScreen(false);
        SetShown(leftArm, true);
        isMobileMove = false;
        if (UIManager* ui = Hud()) SetShown(ui->SwitchButton, true);
        return;
    }
    if (phone) engine::Tweens::LocalMove(phone->transform(), mobilePosition, moveDuration);
    SetPhoneScreen(true);
    SetShown(leftArm, false);
    isMobileMove = true;
    SetShown(fpsCamera, true);
    // The views switched here belong to the equipped bike, which need not be this one; with no
    // bike equipped they are left alone.
    if (BikeData* equipped = GameManager::Equipped().bike) {
        SetShown(equipped->firstPerson, true);
        SetShown(equipped->thirdPerson, false);
    }
    if (GameManager* hub = GameManager::instance.get()) hub->isFirstPerson = false;
}

// The arm comes back once the phone is down, however the lowering ends (a later toggle may
// kill it); the short wait is real time, so it also runs while the game is paused.
void BikeData::MobileArm() {
    // Unlike the lowering branch of MoveMobileToggle, this holds the arm back until the tween is
    // over. Without a phone there is no tween to wait for, so the arm is shown directly. It does
    // not test isMobileMove, so it can be called whether or not the phone is raised.
    if (engine::GameObject* phone = mobile.get()) {
        engine::Tweens::LocalMove(phone->transform(), engine::Vector3::zero(), moveDuration)
            .OnKill([this] {
                engine::Tweens::DelayedCall(0.005f, [this] { SetShown(leftArm, true); }, true).SetLink(this);
            })
            .SetLink(this);
    } else {
        SetShown(leftArm, true);
    }
    SetPhoneScreen(false);
    isMobileMove = false;
}

// ---- fuel ------------------------------------------------------------------------------------

engine::Routine BikeData::DecreaseFill() {
    for (;;) {
        // Fetched afresh on every pass because the routine sleeps for a frame between passes, and
        // the hub, HUD or gauge may be gone when it resumes.
        const GameManager* hub = GameManager::instance.get();
        UIManager* ui = Hud();
        engine::Image* gauge = ui ? ui->fillImage.get() : nullptr;
        // Releasing the throttle ends the routine instead of pausing it, so the next press has to
        // start a new one. An empty gauge ends it here too, one pass after the block below has
        // run.
        if (!hub || !gauge || !hub->isPressing || gauge->fillAmount() <= 0) co_return;

        // Scaling by the frame time makes fillSpeed a share of the gauge per second: at 0.05, a
        // full tank lasts 20 seconds of held throttle at any frame rate.
        gauge->setFillAmount(gauge->fillAmount() - ui->fillSpeed * engine::Time::deltaTime());
        // The last step can overshoot, for example from 0.001 to -0.001, so the gauge is set to
        // exactly 0 before the controls fade out and the vehicle is held.
        if (gauge->fillAmount() <= 0) {
            gauge->setFillAmount(0);
            if (engine::CanvasGroup* controls = ui->bikePanelCanvas.get()) controls->setAlpha(0);
            FreezeBike();
        }
        // The flag makes this run once per alert: a drop from 0.301 to 0.299 starts the blinking
        // and enables the markers, and later frames skip it until StopBlinkingAlert clears the
        // flag.
        if (!isBlinking && gauge->fillAmount() <= kAlertLevel) {
            isBlinking = true;
            StartBlinkingAlert();
            for (const engine::Ref<engine::NavigationMarker>& marker : hub->HudItem)
                if (engine::NavigationMarker* m = marker.get()) m->setEnabled(true);
        }
        co_await engine::NextFrame{};
    }
}

void BikeData::FreezeBike() {
    // Acts on the equipped vehicle's body, not on this bike's bikeRigidBody. The drag stays at
    // this value until other code sets it, since nothing in this class lowers it again.
    if (engine::Rigidbody* body = GameManager::Equipped().body()) body->setDrag(kEmptyTankDamping);
}

void BikeData::StartBlinkingAlert() {
    UIManager* ui = Hud();
    engine::Image* icon = ui ? ui->fuelIndicator.get() : nullptr;
    if (!icon) return;
    icon->gameObject()->SetActive(true);
    // An earlier fade is ended before the alpha is set to 0; left running, it would go on changing
    // the same colour alongside the new one.
    engine::Tweens::Kill(icon);
    engine::Color c = icon->color();
    c.a = 0;
    icon->setColor(c);
    // Each loop reverses the last, so the icon fades in for 0.6 seconds and out for 0.6, a 1.2
    // second cycle. The loop count of -1 repeats it until the tween is killed.
    engine::Tweens::Fade(icon, 1.0f, kBlinkSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void BikeData::StopBlinkingAlert() {
    UIManager* ui = Hud();
    if (engine::Image* icon = ui ? ui->fuelIndicator.get() : nullptr) {
        // The endless fade has to be killed before the alpha is cleared, or its next step would
        // overwrite the 0.
        engine::Tweens::Kill(icon);
        engine::Color c = icon->color();
        c.a = 0;
        icon->setColor(c);
        icon->gameObject()->SetActive(false);
    }
    // Cleared even when the icon is missing, so that DecreaseFill can raise the alert again at the
    // next low level.
    isBlinking = false;
}

engine::Routine BikeData::ResetFillAmount() {
    for (;;) {
        UIManager* ui = Hud();
        engine::Image* gauge = ui ? ui->fillImage.get() : nullptr;
        if (!gauge || gauge->fillAmount() >= 1) co_return;
        gauge->setFillAmount(gauge->fillAmount() + ui->fillSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}

// ---- inspection ------------------------------------------------------------------------------

void BikeData::Inspect(engine::Inspector& in) {
    using engine::Required;
    in.Field("bikePosition", bikePosition, Required);
    in.Field("bikeRigidBody", bikeRigidBody, Required);
    in.Field("mobile", mobile);
    in.Field("mobileArm", mobileArm);
    in.Field("leftArm", leftArm, Required);
    in.Field("fpsCamera", fpsCamera, Required);
    in.Field("mobilePosition", mobilePosition);
    in.Field("mobileStartPosition", mobileStartPosition);
    in.Field("moveDuration", moveDuration);
    in.Field("firstPerson", firstPerson, Required);
    in.Field("thirdPerson", thirdPerson, Required);
    in.Field("isMobileMove", isMobileMove);
    in.Field("playerExitPosition", playerExitPosition, Required);
    in.Field("mobileParent", mobileParent, Required);
    in.Field("bikeFirstPersonMiniMapCamera", bikeFirstPersonMiniMapCamera, Required);
    in.Field("bikeMiniMapItem", bikeMiniMapItem, Required);
    in.Field("pointingArrow", pointingArrow, Required);
    in.Field("bikeInputProvider", bikeInputProvider, Required);
    in.Field("isBlinking", isBlinking);
}
