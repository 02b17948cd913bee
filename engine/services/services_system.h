#pragma once
// The world's SDK stand-ins in one place: the mediation ads, the second ad network, analytics,
// attribution and remote configuration, the behaviour file that drives the ads, the full-screen
// placeholder and the queue through which every SDK event reaches the game. The queue drains at
// the start of each frame, right after input, so SDK handlers run on the main thread before any
// Update.
//
//   auto& services = world.GetSystem<ServicesSystem>();
//   services.LoadBehaviourFile("ads.json");     // optional; the defaults fill every request
//   services.mediationAds().InitializeSdk();
//
// A tester chooses the behaviour without code: the file named by the environment variable
// RIDER_AD_BEHAVIOUR, else ad_behaviour.json beside the preference file (the game's data folder),
// is read when the services are created. README.md describes the file.
#include <memory>
#include <string>

#include "engine/core/world_system.h"
#include "engine/services/ad_behaviour.h"
#include "engine/services/ad_placeholder.h"
#include "engine/services/service_queue.h"

namespace engine {

class Analytics;
class Attribution;
class MediationAds;
class RemoteConfig;
class SecondAdNetwork;

class ServicesSystem final : public WorldSystem {
public:
    ServicesSystem();
    ~ServicesSystem() override;

    // After input (-1000) and the interface's pointer routing (-1001): a close button clicked
    // this frame hands its events over in the same frame start.
    int order() const override { return -900; }
    void OnFrameStart() override;

    // The current world's services (created on first use), or null without a world.
    static ServicesSystem* current();

    ServiceQueue& queue() { return queue_; }
    // Real time of the latest frame start: the clock for latencies and expiry.
    double now() const { return queue_.now(); }
    World* world() const { return world_; }

    // ---- behaviour ----
    const AdBehaviour& behaviour() const { return behaviour_; }
    void SetBehaviour(AdBehaviour behaviour) { behaviour_ = std::move(behaviour); }
    // Reads the file (see ad_behaviour.h). A missing or bad file logs a warning and leaves the
    // defaults in place; false then. Applies to requests made after the call.
    bool LoadBehaviourFile(const std::string& path);
    const std::string& behaviourPath() const { return behaviourPath_; }
    static constexpr const char* kBehaviourVariable = "RIDER_AD_BEHAVIOUR";
    static constexpr const char* kBehaviourFileName = "ad_behaviour.json";
    // The file read at creation, "" for none (see the top of this file).
    static std::string StartUpBehaviourPath();

    // ---- the full-screen placeholder ----
    AdPlaceholder& placeholder() { return placeholder_; }
    bool isAdShowing() const { return placeholder_.isShowing(); }
    // Test hooks: what the close button and a tap on the ad body do. False when no ad shows.
    bool CloseShowingAd() { return placeholder_.Close(); }
    bool ClickShowingAd() { return placeholder_.Click(); }

    // ---- the SDKs ----
    MediationAds& mediationAds() { return *mediation_; }
    SecondAdNetwork& secondAdNetwork() { return *second_; }
    Analytics& analytics() { return *analytics_; }
    Attribution& attribution() { return *attribution_; }
    RemoteConfig& remoteConfig() { return *remote_; }

private:
    void LoadStartUpBehaviour();

    // Declared first so it goes last: the SDKs' pending tasks point into them.
    ServiceQueue queue_;
    AdBehaviour behaviour_;
    std::string behaviourPath_;
    AdPlaceholder placeholder_;
    std::unique_ptr<MediationAds> mediation_;
    std::unique_ptr<SecondAdNetwork> second_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<RemoteConfig> remote_;
};

}  // namespace engine
