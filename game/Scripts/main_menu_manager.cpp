/*
 * Takes the player from the menu's start to the gameplay load. Start settles the stored state
 * first (coins, then volumes) and draws the counter last; after that the button handlers do the
 * work. Forward moves share one path: RunStep raises the loading screen and starts a timed tween,
 * whose completion either calls FinishStep to show the next panel or loads the scene. Back moves
 * switch panels directly, with no wait. Coin changes go to CoinBalance and are read back from it
 * for the counter.
 */
#include "game/Scripts/main_menu_manager.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/AdsScripts/ad_gates.h"
#include "game/AdsScripts/remote_configuration_setting.h"
#include "game/MenuScripts/player_selection.h"
#include "game/Scripts/coin_balance.h"
#include "game/Scripts/menu_interstitial.h"
#include "game/Scripts/sound_manager.h"

using engine::GameObject;
using engine::Log::Str;

engine::Ref<MainMenuManager> MainMenuManager::instance;

namespace {

// Reads the reference once and does nothing when it is null, so a panel that is unassigned or
// already destroyed needs no check at the call sites.
void SetShown(const engine::Ref<GameObject>& panel, bool shown) {
    if (GameObject* go = panel.get()) go->SetActive(shown);
}

}  // namespace

void MainMenuManager::Awake() { instance = this; }

// The first-run coins must be given before UpdateCoins, or the counter would show the balance from
// before the award.
void MainMenuManager::Start() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayMainMenuMusic();
    GiveFirstTimeCoins();
    LoadSetting();
    UpdateCoins();
}

// A missing key reads as 0 and counts as a first launch. The balance is then set to 500 and the
// key to 1, so the next menu start returns early and leaves the balance alone.
void MainMenuManager::GiveFirstTimeCoins() {
    engine::PreferenceStore& prefs = engine::Prefs();
    if (prefs.GetInt(kFirstTimeLaunchKey, 0) != 0) return;
    // The first-run balance replaces whatever the key held.
    CoinBalance::Set(kFirstTimeCoins);
    // Without this flag on disk, the next start would set the balance to 500 again and wipe out
    // whatever was earned or spent in between.
    prefs.SetInt(kFirstTimeLaunchKey, 1);
    prefs.Save();
    engine::Log::Info(Str("First time coins awarded: ", kFirstTimeCoins));
}

// Start calls this once and nothing here tries again, so SoundManager::instance has to be set by
// then for the sliders to work in this menu.
void MainMenuManager::LoadSetting() {
    SoundManager* sound = SoundManager::instance.get();
    if (sound == nullptr) {
        engine::Log::Warning("MainMenuManager: no audio service; the volume sliders are not bound");
        return;
    }
    // The sliders show the volumes first, so binding them changes nothing stored.
    if (engine::Slider* bg = bgSlider.get()) {
        bg->setValue(sound->GetBGVolume());
        // The listener is the audio service itself, so slider moves reach it without passing
        // through this class.
        bg->onValueChanged.AddListener(sound, &SoundManager::SetBGVolume);
    }
    if (engine::Slider* fx = sfxSlider.get()) {
        fx->setValue(sound->GetSFXVolume());
        fx->onValueChanged.AddListener(sound, &SoundManager::SetSFXVolume);
    }
}

void MainMenuManager::UpdateCoins() {
    // Reads the balance afresh instead of tracking changes, so code that has written to
    // CoinBalance can call this to bring the counter in line. `coins` is a copy for display:
    // writing to it does not change the balance.
    coins = CoinBalance::Get();
    if (engine::Text* counter = CoinsCounter.get()) counter->setText(std::to_string(coins));
}

// The balance changes first because UpdateCoins reads back what Add stored. The particles play
// whatever the amount is.
void MainMenuManager::AddCoins(int coin) {
    CoinBalance::Add(coin);
    UpdateCoins();
    ShowCoinsParticles();
}

// ---- the panel chain ------------------------------------------------------------------------

void MainMenuManager::RunStep(const char* name, GameObject* source, std::function<void()> completion,
                              const std::function<void()>& beforeBar) {
    // A second tap while the bar fills would run a second completion: a second panel change
    // or a second scene load. The loading screen covers the menu, so one step at a time.
    if (stepRunning_) {
        engine::Log::Info(Str("MainMenuManager: ", name, " ignored while the loading screen is up"));
        return;
    }
    // Taken before any panel changes. FinishStep releases it, so a completion that does not go
    // through FinishStep keeps further forward steps shut out.
    stepRunning_ = true;
    engine::Image* filler = loadingFiller.get();
    // Emptied before the panel appears, or the bar would come up still full from the previous
    // step.
    if (filler) filler->setFillAmount(0);
    SetShown(loadingPanel, true);
    // Hidden only after the loading screen is up, so the two calls never leave both inactive
    // between them. A null source is allowed for a step with no panel to hide.
    if (source) source->SetActive(false);
    if (beforeBar) beforeBar();
    if (filler) {
        stepTween_ = engine::Tweens::FillAmount(filler, 1.0f, kLoadingSeconds);
    } else {
        // Without a bar image, an empty delayed call lasts the same 5 s, so the completion still
        // runs and the loading screen does not stay up for good.
        stepTween_ = engine::Tweens::DelayedCall(kLoadingSeconds, [] {});
    }
    // The panel completions capture `this`, so the tween is linked to this component and does not
    // outlive the object it would call into.
    stepTween_.SetLink(this).OnComplete(std::move(completion));
}

// A null `next` still lowers the loading screen and frees the chain; there is just no new panel to
// show.
void MainMenuManager::FinishStep(GameObject* next) {
    stepRunning_ = false;
    SetShown(loadingPanel, false);
    if (next) next->SetActive(true);
}

void MainMenuManager::LoadingMainMenuToCharacterSelection() {
    // The source panel is read at the tap, but the next panel only when the completion runs, so
    // one destroyed during the wait reads as null instead of being a stale pointer.
    RunStep("LoadingMainMenuToCharacterSelection", mainMenu.get(), [this] { FinishStep(characterSeletion.get()); });
}

// Opens mode1, the same panel that LoadingVehicleSelectionToMode1 opens. The interstitial is
// requested after FinishStep, so the panel is already in place and the chain is open again
// whatever the ad call does.
void MainMenuManager::LoadingCharacterSelectionToVehicleSelection() {
    RunStep("LoadingCharacterSelectionToVehicleSelection", characterSeletion.get(), [this] {
        FinishStep(mode1.get());
        RequestMenuInterstitial(&RemoteConfigurationSetting::AdmobIntertital2);
    });
}

// Passes no source: nothing is hidden, and mode1 is shown, or stays shown, once the bar is full.
void MainMenuManager::LoadingVehicleSelectionToMode1() {
    RunStep("LoadingVehicleSelectionToMode1", nullptr, [this] { FinishStep(mode1.get()); });
}

void MainMenuManager::LoadingMode1ToMode2() {
    RunStep("LoadingMode1ToMode2", mode1.get(), [this] { FinishStep(mode2.get()); });
}

void MainMenuManager::LoadingMode2ToMode3() {
    RunStep("LoadingMode2ToMode3", mode2.get(), [this] { FinishStep(mode3.get()); });
}

void MainMenuManager::ShowLoadingForSceneLoading() {
    // The loading screen stays up until the scene is replaced, so the chain stays closed.
    RunStep(
        "ShowLoadingForSceneLoading", mode3.get(), [] { engine::SceneManager::LoadScene(kGameplaySceneName); },
        [] { RequestMenuInterstitial(&RemoteConfigurationSetting::AdmobIntertital3); });
}

void MainMenuManager::BackToMainMenu() {
    SetShown(mainMenu, true);
    SetShown(characterSeletion, false);
}

void MainMenuManager::BackToCharacterSelection() {
    SetShown(characterSeletion, true);
    SetShown(mode1, false);
}

// The same move as BackToCharacterSelection, because mode1 is the panel that follows character
// selection in this chain.
void MainMenuManager::BackToVehicleSelection() { BackToCharacterSelection(); }

void MainMenuManager::BackToMode1() {
    SetShown(mode2, false);
    SetShown(mode1, true);
}

void MainMenuManager::BackToMode2() {
    SetShown(mode3, false);
    SetShown(mode2, true);
}

// ---- panels over the chain ------------------------------------------------------------------

void MainMenuManager::OpenSettingPanel() { SetShown(settingPanel, true); }
// Each slider change was stored by the audio service already.
void MainMenuManager::SaveSetting() { SetShown(settingPanel, false); }
void MainMenuManager::ShowDailyRewardPanel() { SetShown(dailyRewardPanel, true); }
void MainMenuManager::CloseDailyRewardPanel() { SetShown(dailyRewardPanel, false); }
void MainMenuManager::Yes() { engine::Application::Quit(); }
void MainMenuManager::No() { SetShown(exitPanel, false); }

// ---- rewarded videos, links, sound ----------------------------------------------------------

void MainMenuManager::GiveReward() {
    Ads_Manager* ads = LiveAdsManager();
    if (ads == nullptr) return;
    // The coins are added in the delegate, so payment waits until the ad manager calls it.
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this] {
        AddCoins(kRewardCoins);
        // The no-money notice goes only after the coins are in. Without a live selection panel
        // this part is skipped and the coins still count.
        if (PlayerSelection* panel = PlayerSelection::instance.get())
            if (GameObject* notice = panel->noMoneyImage.get()) notice->SetActive(false);
    }));
}

// Like GiveReward, but with a fixed 1000 coins and without touching the no-money notice. The
// amount is not worked out from an earlier reward.
void MainMenuManager::DoubleReward() {
    Ads_Manager* ads = LiveAdsManager();
    if (ads == nullptr) return;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, [this] { AddCoins(kDoubleRewardCoins); }));
}

// The pointer to member lets the three link buttons share one null check. The text is read through
// it at the tap, so a link that changed after the menu opened is the one used; `what` serves the
// log line alone.
void MainMenuManager::OpenRemoteLink(std::string RemoteConfigurationSetting::*link, const char* what) {
    const RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance.get();
    if (remote == nullptr) {
        engine::Log::Info(Str("MainMenuManager: no remote configuration; the ", what, " link is not known"));
        return;
    }
    // The opener takes web links only and says so when it refuses one (an empty remote default).
    engine::Application::OpenURL(remote->*link);
}

void MainMenuManager::OpenPrivacyLink() { OpenRemoteLink(&RemoteConfigurationSetting::privacyLink, "privacy"); }
void MainMenuManager::OpenMoreLink() { OpenRemoteLink(&RemoteConfigurationSetting::moreGamesLink, "more games"); }
void MainMenuManager::OpenRateUSLink() { OpenRemoteLink(&RemoteConfigurationSetting::rateUsLink, "rate us"); }

void MainMenuManager::PopSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySoundFX(sound->popUpFx);
}

// ---- the coin particles ---------------------------------------------------------------------

void MainMenuManager::ShowCoinsParticles() {
    GameObject* particles = CoinsParticles.get();
    if (particles == nullptr) return;
    // Off and on again restarts the effect; an earlier pending hide is kept.
    if (particles->activeInHierarchy()) particles->SetActive(false);
    particles->SetActive(true);
    // Each call queues its own hide, and the earliest one wins: rewards at 0 s and 2 s hide the
    // effect at 3 s, not at 5 s.
    RR_INVOKE(DisableCoinsParticle, kCoinsParticleSeconds);
}

void MainMenuManager::DisableCoinsParticle() {
    SetShown(CoinsParticles, false);
    // Drops the hides still queued. In the case of rewards at 0 s and 2 s, the one due at 5 s
    // would otherwise cut short an effect started at 4 s.
    CancelInvoke("DisableCoinsParticle");
}

// Required marks the references the scene is expected to fill. CoinsParticles is left optional,
// and ShowCoinsParticles returns early without it.
void MainMenuManager::Inspect(engine::Inspector& in) {
    in.Field("coins", coins);
    in.Field("CoinsCounter", CoinsCounter, engine::Required);
    in.Field("CoinsParticles", CoinsParticles);
    in.Field("mainMenu", mainMenu, engine::Required);
    in.Field("settingPanel", settingPanel, engine::Required);
    in.Field("exitPanel", exitPanel, engine::Required);
    in.Field("characterSeletion", characterSeletion, engine::Required);
    in.Field("mode1", mode1, engine::Required);
    in.Field("mode2", mode2, engine::Required);
    in.Field("mode3", mode3, engine::Required);
    in.Field("dailyRewardPanel", dailyRewardPanel, engine::Required);
    in.Field("loadingPanel", loadingPanel, engine::Required);
    in.Field("loadingFiller", loadingFiller, engine::Required);
    in.Field("bgSlider", bgSlider, engine::Required);
    in.Field("sfxSlider", sfxSlider, engine::Required);
    in.Field("stepRunning", stepRunning_);
}
