#include "game/AdsScripts/ads_consent_first_controller.h"

#include "engine/core/application.h"
#include "engine/core/inspect.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"

namespace {

constexpr const char* kConsentKey = "ConsentAd";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void AdsConsentFirstController::Awake() { engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep); }

void AdsConsentFirstController::Start() {
    engine::Time::setTimeScale(1);
    if (engine::Prefs().GetInt(kConsentKey, 0) != 0) {
        UserSplashScreen();
        return;
    }
    SetShown(UserSplash, false);
    SetShown(privacyPolicySplash, true);
}

void AdsConsentFirstController::UserSplashScreen() {
    engine::Prefs().SetInt(kConsentKey, 1);
    SetShown(privacyPolicySplash, false);
    SetShown(UserSplash, true);
    // The ad SDKs were held until consent was stored; they start now if the fetch has answered.
    if (Ads_Manager* ads = Ads_Manager::instance.get()) ads->OnConsentAccepted();
    // A second accept (a double tap) must not schedule a second scene load.
    if (menuRoutineStarted_) return;
    menuRoutineStarted_ = true;
    StartRoutine(MainMenu());
}

void AdsConsentFirstController::PrivacyOpen() {
    const RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance.get();
    if (remote == nullptr) {
        engine::Log::Warning("Privacy link not available yet: the remote configuration has not started");
        return;
    }
    // An empty link (fetch not answered yet) is refused by the opener with its own line.
    engine::Application::OpenURL(remote->privacyLink);
}

engine::Routine AdsConsentFirstController::MainMenu() {
    co_await engine::WaitForSeconds{kSplashSeconds};
    co_await engine::WaitForSeconds{kMenuDelaySeconds};
    engine::SceneManager::LoadScene(kMainMenuBuildIndex);
}

void AdsConsentFirstController::Inspect(engine::Inspector& in) {
    in.Field("UserSplash", UserSplash, engine::Required);
    in.Field("privacyPolicySplash", privacyPolicySplash, engine::Required);
}

void GameId::Awake() {
    engine::Log::Info(gameid);
    engine::Prefs().SetString("GameId", gameid);
}

void GameId::Inspect(engine::Inspector& in) { in.Field("gameid", gameid); }
