/*
 * Runs the HUD's shared actions: the coin labels, the timed pop-ups, pause, and scene changes
 * behind a loading bar. The wallet keeps no copy of the balance; a change is written to the
 * preferences and both labels are redrawn from there. A timed pop-up goes through OpenPopup, which
 * scales the panel up, waits, and calls the matching Close method, which ends in ClosePopup.
 * Restart and home share LoadWhenFilled; loadingScene_ is set when the bar starts and cleared here
 * only if the load is refused, so a second press does nothing.
 */
#include "game/Scripts/ui_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/Scripts/sound_manager.h"

engine::Ref<UIManager> UIManager::Instance;

namespace {

using engine::Vector3;

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// Reads the store afresh on each call, so a balance written elsewhere under the same key shows at
// the next refresh.
int Balance() { return engine::Prefs().GetInt(UIManager::kCashKey, 0); }

void ShowBalance(const engine::Ref<engine::Text>& text) {
    if (engine::Text* t = text.get()) t->setText(std::to_string(Balance()));
}

// The panel's own transform: its scale is what the pop-ups animate.
engine::Transform* ScaleOf(engine::RectTransform* panel) { return panel ? panel->transform() : nullptr; }

}  // namespace

void UIManager::Awake() { Instance = this; }

void UIManager::Start() {
    UdpdateCoin();
    // The player starts on foot.
    if (engine::CanvasGroup* bike = playerBikeCanvas.get()) bike->setAlpha(0);
}

// ---- wallet ----------------------------------------------------------------------------------

void UIManager::UdpdateCoin() {
    ShowBalance(cash1);
    ShowBalance(cash2);
}

// With 100 stored, AddCoin(250) writes 350. The value is set but not saved here, so a caller that
// must not lose it calls Save itself, as GiveReward does.
void UIManager::AddCoin(int coin) {
    engine::Prefs().SetInt(kCashKey, Balance() + coin);
    UdpdateCoin();
}

void UIManager::SpendCoin(int coin) {
    engine::Prefs().SetInt(kCashKey, Balance() - coin);
    UdpdateCoin();
}

// ---- pop-ups ---------------------------------------------------------------------------------

void UIManager::OpenPopup(engine::RectTransform* panel, Close close) {
    // A panel left unset in the scene ends here, with no tween and no scheduled close.
    engine::Transform* t = ScaleOf(panel);
    if (!t) return;
    // A close still scaling would fight the opening; a close that is only scheduled stays.
    engine::Tweens::Kill(t);
    t->setLocalScale(Vector3::zero());
    // With the default timings a pop-up grows for 0.5 s, stays 2 s and shrinks for 0.5 s, 3 s in
    // all. The callback keeps the Close method and not the panel pointer, so the panel is looked
    // up again through its Ref when the time comes.
    engine::Tweens::Scale(t, 1.0f, popDuration).SetLink(this).OnComplete([this, close] {
        // The display time is real time, so a pop-up opened before a pause still closes.
        engine::Tweens::DelayedCall(displayDuration, [this, close] { (this->*close)(); }, true).SetLink(this);
    });
}

void UIManager::ClosePopup(engine::RectTransform* panel) {
    engine::Transform* t = ScaleOf(panel);
    if (!t) return;
    // Drops an opening still in progress, so that two tweens do not pull the same scale towards 1
    // and 0. The shrink starts from whatever scale the panel has reached.
    engine::Tweens::Kill(t);
    engine::Tweens::Scale(t, 0.0f, closeDuration).SetLink(this);
}

void UIManager::ShowMissionPanel() { OpenPopup(MissionComplete.get(), &UIManager::CloseMissionPanel); }
void UIManager::CloseMissionPanel() { ClosePopup(MissionComplete.get()); }
void UIManager::ShowFailedPanel() { OpenPopup(missionFailed.get(), &UIManager::CloseFailedPanel); }
void UIManager::CloseFailedPanel() { ClosePopup(missionFailed.get()); }
void UIManager::ShowNotOnBikePanel() { OpenPopup(notNoBikePanel.get(), &UIManager::CloseNotOnBikePanel); }
void UIManager::CloseNotOnBikePanel() { ClosePopup(notNoBikePanel.get()); }
void UIManager::ShowBikeSpeedPanel() { OpenPopup(bikeSpeedPanel.get(), &UIManager::CloseBikeSpeedPanel); }
void UIManager::CloseBikeSpeedPanel() { ClosePopup(bikeSpeedPanel.get()); }
void UIManager::ShowPlaceFirstPanel() { OpenPopup(firstPlaceInBag.get(), &UIManager::ClosePlaceFirstPanel); }
void UIManager::ClosePlaceFirstPanel() { ClosePopup(firstPlaceInBag.get()); }
void UIManager::ShowNotHoldingPanel() { OpenPopup(notHoldingFoodBag.get(), &UIManager::CloseNotHoldingPanel); }
void UIManager::CloseNotHoldingPanel() { ClosePopup(notHoldingFoodBag.get()); }
void UIManager::ShowFirstOrderCompletePanel() {
    OpenPopup(firstOrderComplete.get(), &UIManager::CloseFirstOrderCompletePanel);
}
void UIManager::CloseFirstOrderCompletePanel() { ClosePopup(firstOrderComplete.get()); }

// Unlike the other pop-ups this one schedules no close: the timer stays open until
// CloseMobileOrderTimmerPanel is called. It also grows from its current scale, not from zero, so
// after a collapse to (0,1,1) only the width changes.
void UIManager::ShowMobileOrderTimmerPanel() {
    if (engine::Transform* t = ScaleOf(mobileOrderTimmerPanel.get()))
        engine::Tweens::Scale(t, Vector3::one(), popDuration).SetLink(this);
}

void UIManager::CloseMobileOrderTimmerPanel() {
    if (engine::Transform* t = ScaleOf(mobileOrderTimmerPanel.get()))
        engine::Tweens::Scale(t, Vector3(0, 1, 1), closeDuration).SetLink(this);
}

// ---- pause and scene changes -----------------------------------------------------------------

void UIManager::PauseGame() {
    SetShown(pausePanel, true);
    // Stops what runs on scaled time; the display wait of a pop-up goes on, because it counts real
    // time.
    engine::Time::setTimeScale(0);
}

void UIManager::ResumeGame() {
    SetShown(pausePanel, false);
    engine::Time::setTimeScale(1);
}

// Sets loadingScene_ before anything is shown, which is what locks out a second restart or home.
// The bar is a fixed five-second fill and measures no real progress; onFilled runs after the same
// time with or without a bar.
void UIManager::RunLoadingBar(std::function<void()> onFilled) {
    loadingScene_ = true;
    engine::Image* bar = loadingFiller.get();
    // Emptied before the panel appears, so a bar left full by a refused load does not flash.
    if (bar) bar->setFillAmount(0);
    SetShown(loadingPanel, true);
    if (!bar) {
        // Without a bar there is nothing to wait for.
        engine::Tweens::DelayedCall(kLoadingSeconds, std::move(onFilled)).SetLink(this);
        return;
    }
    engine::Tweens::FillAmount(bar, 1.0f, kLoadingSeconds).SetLink(this).OnComplete(std::move(onFilled));
}

// The scene name is taken by value because the callback uses it seconds after the caller has
// returned.
void UIManager::LoadWhenFilled(std::string scene) {
    RunLoadingBar([this, scene] {
        // On success the flag and the panel are left as they are, so the buttons stay locked while
        // the scene is replaced.
        if (world().scenes().RequestLoad(scene)) return;
        // Refused (logged by the scene list): the player stays where they are.
        SetShown(loadingPanel, false);
        loadingScene_ = false;
    });
}

void UIManager::RestartGame() {
    if (loadingScene_) return;
    // Undoes the time scale of 0 from PauseGame before the bar starts, so that the bar and the
    // reloaded scene do not run on stopped time.
    engine::Time::setTimeScale(1);
    LoadWhenFilled(world().scenes().activeSceneName());
}

void UIManager::HomeGame() {
    if (loadingScene_) return;
    // Until the menu is in the build list, home must not strand the player behind a loading bar.
    if (world().scenes().IndexOf(kMainMenuScene) < 0) {
        engine::Log::Error(std::string("Home: the scene '") + kMainMenuScene +
                           "' is not in the build list; staying in the game");
        // Nothing has changed at this point: no bar is shown, and a paused game stays paused.
        return;
    }
    LoadWhenFilled(kMainMenuScene);
    engine::Time::setTimeScale(1);
}

// ---- other handlers --------------------------------------------------------------------------

void UIManager::GiveReward() {
    Ads_Manager* ads = Ads_Manager::instance.get();
    if (!ads) return;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this] {
        AddCoin(kRewardCoins);
        // A watched video is paid for good: flushed now, not at the next save of someone else.
        engine::Prefs().Save();
    }));
}

void UIManager::PopSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySoundFX(sound->popUpFx);
}

// The keys match the member names letter for letter, odd spellings included; only loadingScene and
// switching drop the trailing underscore of the private flags.
void UIManager::Inspect(engine::Inspector& in) {
    using engine::Required;
    in.Field("cash1", cash1, Required);
    in.Field("cash2", cash2, Required);
    in.Field("miniMapRenderer", miniMapRenderer, Required);
    in.Field("MissionComplete", MissionComplete, Required);
    in.Field("missionFailed", missionFailed, Required);
    in.Field("notNoBikePanel", notNoBikePanel, Required);
    in.Field("mobileOrderTimmerPanel", mobileOrderTimmerPanel, Required);
    in.Field("bikeSpeedPanel", bikeSpeedPanel);
    in.Field("firstPlaceInBag", firstPlaceInBag, Required);
    in.Field("notHoldingFoodBag", notHoldingFoodBag, Required);
    in.Field("firstOrderComplete", firstOrderComplete, Required);
    in.Field("shopPanel", shopPanel);
    in.Field("pausePanel", pausePanel, Required);
    in.Field("lowCashPanel", lowCashPanel);
    in.Field("fuelPanel", fuelPanel);
    in.Field("mobileDrag", mobileDrag);
    in.Field("useJoystick", useJoystick);
    in.Field("tapToEnterAndExit", tapToEnterAndExit);
    in.Field("tapToMobile", tapToMobile);
    in.Field("acceptOrder", acceptOrder);
    in.Field("tapToPickOrder", tapToPickOrder);
    in.Field("putOrder", putOrder);
    in.Field("takeOrderFormBag", takeOrderFormBag);
    in.Field("tap_GetFastVehicle", tap_GetFastVehicle);
    in.Field("missionCompleteText", missionCompleteText, Required);
    in.Field("missionFailedText", missionFailedText, Required);
    in.Field("SwitchButton", SwitchButton, Required);
    in.Field("placeInbag", placeInbag, Required);
    in.Field("vanPlaceInbag", vanPlaceInbag, Required);
    in.Field("orderPickUp", orderPickUp, Required);
    in.Field("vanSwitchBtn", vanSwitchBtn, Required);
    in.Field("deliverPickUpOrder", deliverPickUpOrder, Required);
    in.Field("mobileBtn", mobileBtn, Required);
    in.Field("playerJoyStick", playerJoyStick);
    in.Field("playerBikeCanvas", playerBikeCanvas, Required);
    in.Field("bikePanelCanvas", bikePanelCanvas, Required);
    in.Field("fillImage", fillImage, Required);
    in.Field("fillSpeed", fillSpeed);
    in.Field("fuelIndicator", fuelIndicator, Required);
    in.Field("popDuration", popDuration);
    in.Field("closeDuration", closeDuration);
    in.Field("displayDuration", displayDuration);
    in.Field("imageCanvasGroup", imageCanvasGroup, Required);
    in.Field("isVanMode", isVanMode);
    in.Field("loadingPanel", loadingPanel, Required);
    in.Field("loadingFiller", loadingFiller, Required);
    in.Field("switchHandImage", switchHandImage);
    in.Field("loadingScene", loadingScene_);
    in.Field("switching", switching_);
}
