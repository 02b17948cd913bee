#pragma once
// The main menu's hub. At start it plays the menu music, gives the first-run coins, binds the
// two volume sliders to the audio service and shows the coin balance. It then carries the
// player through a fixed chain of panels (main menu, character selection, three mode panels)
// to the gameplay scene, each step behind the same loading screen whose bar fills in 5 s; two
// steps ask for an interstitial. Beside the chain it opens and closes the settings, exit and
// daily-reward panels, pays two rewarded videos, opens the remote links and plays the pop sound.
//
// Every public operation except the start is bound to a button, slider or panel by the scene.
// The selection panels and the daily rewards refresh the coin counter through
// MainMenuManager::instance after they change the balance.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class RemoteConfigurationSetting;

class MainMenuManager : public engine::Component {
public:
    static constexpr const char* kFirstTimeLaunchKey = "FirstTimeLaunch";
    static constexpr int kFirstTimeCoins = 500;
    static constexpr float kLoadingSeconds = 5;
    static constexpr float kCoinsParticleSeconds = 3;
    static constexpr int kRewardCoins = 100;
    static constexpr int kDoubleRewardCoins = 1000;
    // The scene the chain ends in.
    static constexpr const char* kGameplaySceneName = "Gameplay";

    // The hub of the menu scene created last; never cleared, so it reads null once that scene
    // is gone.
    static engine::Ref<MainMenuManager> instance;

    int coins = 0;  // the balance shown last by UpdateCoins
    engine::Ref<engine::Text> CoinsCounter;
    engine::Ref<engine::GameObject> CoinsParticles;
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> characterSeletion;
    engine::Ref<engine::GameObject> mode1;
    engine::Ref<engine::GameObject> mode2;
    engine::Ref<engine::GameObject> mode3;
    engine::Ref<engine::GameObject> dailyRewardPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Image> loadingFiller;
    engine::Ref<engine::Slider> bgSlider;
    engine::Ref<engine::Slider> sfxSlider;

    // ---- for the selection panels and the daily rewards ----
    void UpdateCoins();
    void AddCoins(int coin);

    // ---- the panel chain (each forward step behind the loading screen) ----
    void LoadingMainMenuToCharacterSelection();
    void LoadingCharacterSelectionToVehicleSelection();
    void LoadingVehicleSelectionToMode1();
    void LoadingMode1ToMode2();
    void LoadingMode2ToMode3();
    void ShowLoadingForSceneLoading();
    void BackToMainMenu();
    void BackToCharacterSelection();
    void BackToVehicleSelection();
    void BackToMode1();
    void BackToMode2();
    // A forward step is running: its loading screen is up.
    bool stepRunning() const { return stepRunning_; }

    // ---- panels over the chain ----
    void OpenSettingPanel();
    void SaveSetting();
    void ShowDailyRewardPanel();
    void CloseDailyRewardPanel();
    void Yes();  // quits
    void No();   // closes the exit panel

    // ---- rewarded videos, links, sound ----
    void GiveReward();
    void DoubleReward();
    void OpenPrivacyLink();
    void OpenMoreLink();
    void OpenRateUSLink();
    void PopSound();

    // ---- the coin particles ----
    void ShowCoinsParticles();
    void DisableCoinsParticle();

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& in) override;

private:
    void GiveFirstTimeCoins();
    void LoadSetting();
    // One forward step: the bar from 0, the loading screen up, `source` hidden, then
    // `beforeBar` (the last step's interstitial) and the 5 s bar, then `completion`.
    void RunStep(const char* name, engine::GameObject* source, std::function<void()> completion,
                 const std::function<void()>& beforeBar = {});
    void FinishStep(engine::GameObject* next);
    void OpenRemoteLink(std::string RemoteConfigurationSetting::*link, const char* what);

    bool stepRunning_ = false;
    engine::Tween stepTween_;
};
