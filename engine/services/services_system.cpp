#include "engine/services/services_system.h"

#include "engine/core/world.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/mediation_ads.h"
#include "engine/services/remote_config.h"
#include "engine/services/second_ad_network.h"

namespace engine {

ServicesSystem::ServicesSystem()
    : mediation_(std::make_unique<MediationAds>(*this)),
      second_(std::make_unique<SecondAdNetwork>(*this)),
      analytics_(std::make_unique<Analytics>()),
      attribution_(std::make_unique<Attribution>()),
      remote_(std::make_unique<RemoteConfig>(*this)) {}

ServicesSystem::~ServicesSystem() = default;

ServicesSystem* ServicesSystem::current() {
    World* w = World::currentOrNull();
    return w ? &w->GetSystem<ServicesSystem>() : nullptr;
}

void ServicesSystem::OnFrameStart() {
    if (!world_) return;
    queue_.Drain(world_->time().realtimeSinceStartup);
    placeholder_.Tick();
}

bool ServicesSystem::LoadBehaviourFile(const std::string& path) {
    behaviourPath_ = path;
    return LoadAdBehaviourFile(path, behaviour_);
}

}  // namespace engine
