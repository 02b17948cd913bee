#pragma once
// The first scene's ad pair in a headless world: the ad manager with its remote configuration
// as a child, the SDK stand-ins behind them, a pinned wall clock and a chosen device. Switches
// come in as remote values; the fetch answers them and starts the SDKs as in the game.
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/services/ad_behaviour.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/mediation_ads.h"
#include "engine/services/second_ad_network.h"
#include "engine/services/services_system.h"
#include "engine/sim/simulation.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"

namespace adstest {

constexpr float kFrame = 0.05f;


struct Options {
    nlohmann::json remote = nlohmann::json::object();
    engine::AdBehaviour behaviour = FastBehaviour();
    int memoryMB = 4096;
    bool online = true;
    bool isAdmobBanner = false;
    bool isAdmobAppOpen = false;  // overwritten by the fetch as in the game
    bool isShowBanner = true;
    bool isDoubleBannerBanner = false;
    bool withPopup = true;
    bool waitForConsent = false;

    // Short latencies so a test needs few frames; fills everything.
    static engine::AdBehaviour FastBehaviour() {
        engine::AdBehaviour b;
        b.initLatencySeconds = 0.1;
        b.remoteFetchLatencySeconds = 0.1;
        for (engine::AdFormatBehaviour* f : {&b.banner, &b.mrec, &b.interstitial, &b.rewarded, &b.appOpen,
                                             &b.secondBanner, &b.secondInterstitial, &b.secondAppOpen})
            f->latencySeconds = 0.2;
        // Closing at once counts as watched; tests of the watch time set their own.
        b.rewarded.countdownSeconds = 0;
        return b;
    }
};

struct AdsWorld {
    explicit AdsWorld(Options o = {}) : options(std::move(o)) {
        engine::Application::ResetForTests();
        Ads_Manager::ResetClassStateForTests();
        clock.emplace();  // after the reset, which would drop it
        engine::Application::SetSystemMemorySize(options.memoryMB);
        SetOnline(options.online);
        engine::AdBehaviour b = options.behaviour;
        b.remoteValuesJson = options.remote.dump();
        services.SetBehaviour(b);
        engine::Log::SetEcho(false);

        root = sim.world().CreateGameObject("Ads_Manager");
        root->SetActive(false);  // scene values first, as a scene sets them before creation
        ads = root->AddComponent<Ads_Manager>();
        ads->isAdmobBanner = options.isAdmobBanner;
        ads->isAdmobAppOpen = options.isAdmobAppOpen;
        ads->isShowBanner = options.isShowBanner;
        ads->isDoubleBannerBanner = options.isDoubleBannerBanner;
        ads->waitForConsent = options.waitForConsent;
        ads->ADMOB_ID = {"app", "admob-banner", "admob-inter", "admob-open-1", "admob-open-2"};
        if (options.withPopup) {
            popup = sim.world().CreateGameObject("NoAdLoaded", root->transform());
            popup->SetActive(false);
            ads->NoAdLoaded = popup;
        }
        engine::GameObject* child = sim.world().CreateGameObject("RemoteConfiguration", root->transform());
        remote = child->AddComponent<RemoteConfigurationSetting>();
        remote->adsManager = ads;
        ads->remoteSetting = remote;
        root->SetActive(true);
    }
    ~AdsWorld() {
        engine::Log::SetEcho(true);
        clock.reset();
        Ads_Manager::ResetClassStateForTests();
        engine::Application::ResetForTests();
        engine::Time::setTimeScale(1);
    }

    static void SetOnline(bool online) {
        engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : engine::NetworkReachability::NotReachable);
    }

    // Lets the fetch answer and both SDKs report ready, and the first loads come back.
    void StartUp() { Run(1.0); }
    // Frames of real time; the wall clock moves with them.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }
    void Frame() {
        clock->Advance(kFrame);
        sim.Frame(kFrame);
    }
    // Closes the full-screen ad on screen and lets its events arrive.
    bool CloseAd() {
        if (!services.CloseShowingAd()) return false;
        Frame();
        Frame();
        return true;
    }
    void Focus(bool hasFocus) { sim.world().SendApplicationFocus(hasFocus); }
    int Lines(std::string_view text) { return sim.log().Count(text); }
    int Loads(const std::string& unit) { return services.mediationAds().RequestCount("load", unit); }

    Options options;
    std::optional<engine::FakeClock> clock;  // moves with the frames
    engine::Simulation sim;
    engine::ServicesSystem& services = sim.world().GetSystem<engine::ServicesSystem>();
    engine::GameObject* root = nullptr;
    engine::GameObject* popup = nullptr;
    Ads_Manager* ads = nullptr;
    RemoteConfigurationSetting* remote = nullptr;
};

// Remote values with these switches on and every other one off.
inline nlohmann::json Switches(std::initializer_list<const char*> on) {
    nlohmann::json j = nlohmann::json::object();
    for (const char* key : on) j[key] = true;
    return j;
}

}  // namespace adstest
