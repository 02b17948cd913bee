/*
 * Keeps the list of scene builders and replaces the world's current scene with the one a builder
 * makes. Requests only store an index in pending_, and RunPendingLoad carries out the swap;
 * LoadNow does both in one call. SceneManager forwards to the registry of the current world.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void SceneRegistry::Add(std::string name, std::function<void(World&)> build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

int SceneRegistry::IndexOf(std::string_view name) const {
    // With duplicate names the first entry wins; a later one can be reached only by index.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into scenes_, so adding scenes or setting a new build list can invalidate it.
const SceneDefinition* SceneRegistry::At(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return &scenes_[static_cast<size_t>(index)];
}

bool SceneRegistry::RequestLoad(int index) {
    if (!At(index)) {
        Log::Error("Scene with build index " + std::to_string(index) + " is not in the build list");
        return false;
    }
    pending_ = index;
    return true;
}

bool SceneRegistry::RequestLoad(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    pending_ = index;
    return true;
}

bool SceneRegistry::RequestReload() {
    if (activeIndex_ < 0) {
        Log::Error("No scene is loaded to reload");
        return false;
    }
    pending_ = activeIndex_;
    return true;
}

bool SceneRegistry::LoadNow(int index) {
    if (!RequestLoad(index)) return false;
    RunPendingLoad();
    return true;
}

bool SceneRegistry::LoadNow(std::string_view name) {
    if (!RequestLoad(name)) return false;
    RunPendingLoad();
    return true;
}

void SceneRegistry::RunPendingLoad() {
    if (pending_ < 0) return;
    const int index = pending_;
    // Cleared before the builder runs, so a load requested during the build stays pending instead
    // of being wiped.
    pending_ = -1;
    const SceneDefinition& def = scenes_[static_cast<size_t>(index)];
    world_.SwapSceneOut();
    // Set before the build, so code run by the builder already sees the new scene's index and
    // name.
    activeIndex_ = index;
    activeName_ = def.name;
    {
        // The build scope closes before the world is told that the scene is loaded.
        SceneBuildScope build(world_);
        // An entry without a builder loads as an empty scene; calling an empty std::function would
        // throw.
        if (def.build) def.build(world_);
    }
    world_.NotifySceneLoaded();
    ++loadCount_;
    Log::Info("Loaded scene " + def.name);
}

void SceneManager::LoadScene(int buildIndex) { World::current().scenes().RequestLoad(buildIndex); }
void SceneManager::LoadScene(std::string_view name) { World::current().scenes().RequestLoad(name); }
std::string SceneManager::GetActiveSceneName() { return World::current().scenes().activeSceneName(); }
int SceneManager::GetActiveSceneBuildIndex() { return World::current().scenes().activeSceneIndex(); }
int SceneManager::sceneCountInBuildSettings() { return World::current().scenes().sceneCount(); }

}  // namespace engine
