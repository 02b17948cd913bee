// Start-up fetch of the remote switches: what the fields read before and after it, which origin
// line is logged, the app-open choice handed to the ad manager and the single SDK start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/services/ad_behaviour.h"
#include "engine/services/remote_config.h"
#include "engine/services/services_system.h"
#include "engine/sim/json_inspector.h"
#include "engine/sim/simulation.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/AdsScripts/remote_configuration_setting.h"

using namespace engine;

namespace {

// Records the SDK start and the app-open choice in force at that moment.
class WatchedAdsManager : public Ads_Manager {
public:
    // Rises by one per start request, so it doubles as the signal that the fetch has been answered
    // and handled; the tests poll it instead of counting frames.
    int startCalls = 0;
    bool appOpenChoiceAtStart = false;
    // Does not call the base method, so a start is only recorded here. The flag is copied during
    // the call because its value after the run could not tell whether it was set before or after
    // the start.
    void InitializeMaxlovin() override {
        ++startCalls;
        appOpenChoiceAtStart = isAdmobAppOpen;
    }
};

// These names serve both as remote keys and as the field names reported by Inspect, so the
// spelling has to match both exactly. A new switch must be added here and to the count of 21 in
// the first test.
const char* const kSwitches[] = {
    "DisableAdmobAds", "AdmobAppOpen",     "AdBanner",         "AdBannerAdaptive", "AdBanner2",
    "AdMrec",          "AdInter",          "AdAppopen",        "InGameAppOpen",    "FirstAppOpen",
    "showappopen",     "doubleAppOpen",    "thirdAppOpen",     "AdmobIntertital",  "AdmobIntertital1",
    "AdmobIntertital2", "AdmobIntertital3", "AdmobIntertital4", "AdmobIntertital5", "secondInterstitial",
    "manyPanel"};
const char* const kLinks[] = {"privacyLink", "moreGamesLink", "rateUsLink"};

// Every key set away from its default, so a key that is not copied shows.
nlohmann::json AllKeysSet() {
    nlohmann::json j = nlohmann::json::object();
    for (const char* key : kSwitches) j[key] = true;
    // 45 differs from both other values the field can show: 80 before the fetch answers and 0 when
    // the fetch brings no usable number.
    j["GameplayAdsDealy"] = 45;
    // Each link ends in its own key, so two links copied into each other's fields would show.
    for (const char* key : kLinks) j[key] = std::string("https://example.test/") + key;
    // Not a field of the component: it can be seen only in the log line that reports its fetched
    // value.
    j["someKey"] = "fromRemote";
    return j;
}

class RemoteConfigurationTest : public ::testing::Test {
protected:
    // Reachability belongs to the application and not to a Simulation, so a test that goes offline
    // would otherwise leave the following tests offline.
    ~RemoteConfigurationTest() override { Application::SetInternetReachability(savedReachability); }

    // The behaviour is set before the components exist, so the fetch works with these values. The
    // setting sits on a child of the manager's object, so keeping or destroying the root affects
    // both. No frame runs here, which lets a test still change the wiring before start-up.
    void Build(const nlohmann::json& remoteValues, std::string initFailure = "") {
        AdBehaviour behaviour;
        behaviour.remoteValuesJson = remoteValues.dump();
        behaviour.remoteInitFailure = std::move(initFailure);
        services().SetBehaviour(behaviour);
        root = sim.world().CreateGameObject("Ads_Manager");
        ads = root->AddComponent<WatchedAdsManager>();
        GameObject* child = sim.world().CreateGameObject("RemoteConfiguration", root->transform());
        remote = child->AddComponent<RemoteConfigurationSetting>();
        remote->adsManager = ads;
    }

    ServicesSystem& services() { return sim.world().GetSystem<ServicesSystem>(); }
    // Returns false if no start is seen within 5 seconds of simulation, so callers assert on it
    // before they read fetched values.
    bool RunUntilStarted() {
        return sim.RunUntil([&] { return ads->startCalls > 0; }, 5.0);
    }
    // Reads the fields through the inspector, which lets the tests loop over them by name.
    nlohmann::json Fields() {
        JsonInspector inspector;
        remote->Inspect(inspector);
        return inspector.Take();
    }
    // The delay is a parameter because its default is not the empty value of its type, unlike the
    // switches (false) and the links (empty).
    void ExpectCodeDefaultsOfSwitches(int delay) {
        const nlohmann::json f = Fields();
        for (const char* key : kSwitches) EXPECT_EQ(f.at(key), false) << key;
        for (const char* key : kLinks) EXPECT_EQ(f.at(key), "") << key;
        EXPECT_EQ(f.at("GameplayAdsDealy"), delay);
    }

    // Initialised while the fixture is constructed, before a test body can change the
    // reachability.
    NetworkReachability savedReachability = Application::internetReachability();
    Simulation sim;
    GameObject* root = nullptr;
    WatchedAdsManager* ads = nullptr;
    RemoteConfigurationSetting* remote = nullptr;
};

TEST_F(RemoteConfigurationTest, BeforeTheFetchAnswersEverySwitchReadsItsCodeDefault) {
    Build(AllKeysSet());
    sim.Frame();
    EXPECT_EQ(RemoteConfigurationSetting::instance.get(), remote);
    ExpectCodeDefaultsOfSwitches(80);
    EXPECT_EQ(ads->startCalls, 0);

    // Every switch is inspected, once each.
    const nlohmann::json f = Fields();
    // The loop over kSwitches fails on a listed name that is not inspected; this count catches the
    // opposite, an inspected boolean that is missing from the list.
    int bools = 0;
    for (const auto& item : f.items()) bools += item.value().is_boolean() ? 1 : 0;
    EXPECT_EQ(bools, 21);
}

struct OriginCase {
    const char* name;
    bool reachable;
    bool cacheFile;
    const char* originLine;
    bool switchesSet;  // the values of AllKeysSet arrive (remote or from the cache)
};

TEST_F(RemoteConfigurationTest, OneFetchCopiesEveryKeyFromItsOrigin) {
    const OriginCase cases[] = {
        {"online", true, false, "Using remote configuration values.", true},
        {"offline with a cache", false, true, "Using cached configuration values.", true},
        {"offline first run", false, false, "Using default configuration values.", false},
    };
    // Each case gets its own Simulation, so values, log lines and start counts do not carry over
    // from the case before.
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        Simulation local;
        AdBehaviour behaviour;
        // Offline, the remote side holds nothing, so values that do arrive in the cached case can
        // only come from the file.
        behaviour.remoteValuesJson = c.reachable ? AllKeysSet().dump() : "{}";
        ServicesSystem& services = local.world().GetSystem<ServicesSystem>();
        services.SetBehaviour(behaviour);
        if (c.cacheFile) {
            const std::string path = ::testing::TempDir() + "remote_config_cache_test.json";
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before its path is handed over.
            std::ofstream(path, std::ios::trunc) << AllKeysSet().dump();
            services.remoteConfig().setCachePath(path);
        }
        Application::SetInternetReachability(c.reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable);
        GameObject* go = local.world().CreateGameObject("Ads_Manager");
        auto* manager = go->AddComponent<WatchedAdsManager>();
        auto* setting = go->AddComponent<RemoteConfigurationSetting>();
        setting->adsManager = manager;

        ASSERT_TRUE(local.RunUntil([&] { return manager->startCalls > 0; }, 5.0));
        local.Seconds(1.0);  // and nothing starts the SDKs a second time
        EXPECT_EQ(manager->startCalls, 1);
        EXPECT_EQ(local.log().Count(c.originLine), 1);
        // The three origin lines share this ending, so a count of one also rules out a second line
        // naming a different origin.
        EXPECT_EQ(local.log().Count("configuration values."), 1);

        JsonInspector inspector;
        setting->Inspect(inspector);
        const nlohmann::json f = inspector.Take();
        for (const char* key : kSwitches) EXPECT_EQ(f.at(key), c.switchesSet) << key;
        for (const char* key : kLinks)
            EXPECT_EQ(f.at(key), c.switchesSet ? AllKeysSet().at(key) : nlohmann::json("")) << key;
        // Without a value the delay becomes 0, not the 80 it held before: the fetch overwrites the
        // field even when the key is absent.
        EXPECT_EQ(setting->GameplayAdsDealy, c.switchesSet ? 45 : 0);
        // DisableAdmobAds is among the switches, so the second network never gets app-open ads.
        EXPECT_FALSE(manager->isAdmobAppOpen);
        EXPECT_TRUE(local.log().Contains(c.switchesSet ? "Fetched value for 'someKey': fromRemote"
                                                       : "Fetched value for 'someKey': defaultValue",
                                         LogLevel::Info));
    }
}

TEST_F(RemoteConfigurationTest, AppOpenChoiceIsMadeBeforeTheSdksStart) {
    struct Case {
        bool disable;
        bool admobAppOpen;
        bool expected;
    };
    // The expected choice is AdmobAppOpen and not DisableAdmobAds: with both true it is false, and
    // only {false, true} gives true.
    const Case cases[] = {{true, true, false}, {false, true, true}, {false, false, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DisableAdmobAds=" << c.disable << " AdmobAppOpen=" << c.admobAppOpen);
        Simulation local;
        AdBehaviour behaviour;
        behaviour.remoteValuesJson =
            nlohmann::json{{"DisableAdmobAds", c.disable}, {"AdmobAppOpen", c.admobAppOpen}}.dump();
        local.world().GetSystem<ServicesSystem>().SetBehaviour(behaviour);
        GameObject* go = local.world().CreateGameObject("Ads_Manager");
        auto* manager = go->AddComponent<WatchedAdsManager>();
        // Starting from the opposite value makes a missing write fail in every case, including
        // those that expect false.
        manager->isAdmobAppOpen = !c.expected;  // whatever the scene stored is overwritten
        go->AddComponent<RemoteConfigurationSetting>()->adsManager = manager;
        ASSERT_TRUE(local.RunUntil([&] { return manager->startCalls > 0; }, 5.0));
        EXPECT_EQ(manager->isAdmobAppOpen, c.expected);
        EXPECT_EQ(manager->appOpenChoiceAtStart, c.expected);
    }
}

// Services start and fetch are independent here: the failure is logged as an error, yet the remote
// values still arrive and the SDKs still start.
TEST_F(RemoteConfigurationTest, FailedServicesStartIsLoggedAndTheFetchStillStartsTheSdks) {
    Build(AllKeysSet(), "no project id");
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_TRUE(sim.log().Contains("Services failed to initialize: no project id", LogLevel::Error));
    EXPECT_FALSE(sim.log().Contains("Services initialized successfully."));
    EXPECT_TRUE(sim.log().Contains("Using remote configuration values."));
    EXPECT_TRUE(remote->AdBanner);
}

TEST_F(RemoteConfigurationTest, SuccessfulServicesStartIsLogged) {
    Build(nlohmann::json::object());
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(sim.log().Count("Services initialized successfully."), 1);
    EXPECT_FALSE(sim.log().Contains("failed to initialize"));
}

TEST_F(RemoteConfigurationTest, UnknownOriginLogsNoOriginLineButStillReadsEveryKey) {
    Build(AllKeysSet());
    ASSERT_TRUE(RunUntilStarted());
    // Both fields go back to their code defaults, so the checks below can pass only if the second
    // answer copies the keys again.
    remote->AdBanner = false;
    remote->GameplayAdsDealy = 80;
    sim.log().Clear();

    ConfigResponse odd;
    // 7 matches none of the origins that have a log line.
    odd.requestOrigin = static_cast<ConfigOrigin>(7);
    services().remoteConfig().onFetchCompleted.Invoke(odd);

    EXPECT_FALSE(sim.log().Contains("configuration values."));
    EXPECT_TRUE(remote->AdBanner);
    EXPECT_EQ(remote->GameplayAdsDealy, 45);
    // One start from the normal fetch and one from the answer raised by hand. The handler starts
    // the SDKs on each answer, so a single start depends on the event firing once.
    EXPECT_EQ(ads->startCalls, 2);
    EXPECT_TRUE(sim.log().Contains("Fetched value for 'someKey': fromRemote"));
}

TEST_F(RemoteConfigurationTest, KeyOfAnotherTypeTakesItsDefault) {
    // One mismatch per field type: text for the number, a number for the switch and a number for
    // the link. The 1 is not taken as true, and the delay falls to 0 rather than staying at 80.
    Build(nlohmann::json{{"GameplayAdsDealy", "soon"}, {"AdBanner", 1}, {"privacyLink", 5}});
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(remote->GameplayAdsDealy, 0);
    EXPECT_FALSE(remote->AdBanner);
    EXPECT_EQ(remote->privacyLink, "");
}

TEST_F(RemoteConfigurationTest, WithoutAnAdManagerTheSwitchesAreStillCopied) {
    Build(AllKeysSet());
    remote->adsManager = nullptr;
    // The start count stays 0 without a manager, so the wait watches for a log line of the fetch
    // instead.
    ASSERT_TRUE(sim.RunUntil([&] { return sim.log().Contains("Fetched value for 'someKey'"); }, 5.0));
    EXPECT_TRUE(sim.log().Contains("no ad manager is set", LogLevel::Error));
    EXPECT_TRUE(remote->AdInter);
    EXPECT_EQ(ads->startCalls, 0);
}

TEST_F(RemoteConfigurationTest, LivesExactlyAsLongAsTheAdManager) {
    Build(AllKeysSet());
    sim.world().scenes().Add("MianMenu", [](World& world) { world.CreateGameObject("MenuCanvas"); });
    sim.Frame();
    // Keeping the root also keeps its child with the setting. The fetch is still unanswered after
    // one frame, so its answer has to reach the component across the scene load.
    sim.world().DontDestroyOnLoad(root);
    ASSERT_TRUE(sim.world().scenes().LoadNow("MianMenu"));
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(RemoteConfigurationSetting::instance.get(), remote);

    sim.world().Destroy(root);
    // The destruction is given a frame to complete; from here on ads and remote must not be
    // dereferenced.
    sim.Frame();
    EXPECT_FALSE(RemoteConfigurationSetting::instance);

    // A late answer finds nobody to write to.
    sim.log().Clear();
    services().remoteConfig().onFetchCompleted.Invoke(ConfigResponse{});
    EXPECT_FALSE(sim.log().Contains("configuration values."));
}

TEST_F(RemoteConfigurationTest, FetchThatNeverAnswersLeavesTheSdksUnstarted) {
    AdBehaviour behaviour;
    behaviour.remoteValuesJson = AllKeysSet().dump();
    // Far longer than the 3 simulated seconds below, so the answer stays pending. Build offers no
    // latency setting, hence the set-up by hand.
    behaviour.remoteFetchLatencySeconds = 1.0e6;
    services().SetBehaviour(behaviour);
    root = sim.world().CreateGameObject("Ads_Manager");
    ads = root->AddComponent<WatchedAdsManager>();
    remote = root->AddComponent<RemoteConfigurationSetting>();
    remote->adsManager = ads;
    sim.Seconds(3.0);
    EXPECT_EQ(ads->startCalls, 0);
    ExpectCodeDefaultsOfSwitches(80);
}

}  // namespace
