#include "engine/services/services_system.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/services/ad_stand_in_shared.h"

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
      remote_(std::make_unique<RemoteConfig>(*this)) {
    LoadStartUpBehaviour();
}

std::string ServicesSystem::StartUpBehaviourPath() {
    // An empty variable counts as unset. A named path is returned unchecked, so a mistyped one
    // still reaches the loader, while an absent default file is skipped quietly below.
    if (const char* named = std::getenv(kBehaviourVariable); named != nullptr && *named != '\0') return named;
    // Beside the preferences of a store kept on disk; tests keep theirs in memory.
    const std::string& prefsFile = Prefs().filePath();
    if (prefsFile.empty()) return {};
    std::error_code error;
    const std::filesystem::path path = std::filesystem::path(prefsFile).parent_path() / kBehaviourFileName;
    return std::filesystem::exists(path, error) ? path.string() : std::string();
}

void ServicesSystem::LoadStartUpBehaviour() {
    const std::string path = StartUpBehaviourPath();
    if (path.empty()) return;
    if (LoadBehaviourFile(path)) Log::Info(Log::Str(kStandInLogTag, "Ad behaviour from ", path));
}

ServicesSystem::~ServicesSystem() = default;

ServicesSystem* ServicesSystem::current() {
    World* w = World::currentOrNull();
    return w ? &w->GetSystem<ServicesSystem>() : nullptr;
}

void ServicesSystem::OnFrameStart() {
    if (!world_) return;
    // Drain stores this frame's time before it runs tasks, so now() is already current inside them
    // and during Tick.
    queue_.Drain(world_->time().realtimeSinceStartup);
    placeholder_.Tick();
}

bool ServicesSystem::LoadBehaviourFile(const std::string& path) {
    // Kept even when the read fails: behaviourPath() names the last file tried.
    behaviourPath_ = path;
    return LoadAdBehaviourFile(path, behaviour_);
}

}  // namespace engine
