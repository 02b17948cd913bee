#pragma once
// The game's ad services as the first scene places them: the ad manager with the remote
// configuration as its child and the "no ad available" pop-up on a canvas of its own, all on
// one object that outlives every scene load. The SDKs start once the remote configuration has
// answered and, with `waitForConsent`, once consent is stored.
class Ads_Manager;

namespace engine {
class World;
}  // namespace engine

namespace scenes::kit {

inline constexpr const char* kAdServicesName = "Ads_Manager";

struct AdServiceOptions {
    bool waitForConsent = true;
};

Ads_Manager* AddAdServices(engine::World& world, const AdServiceOptions& options = {});

}  // namespace scenes::kit
