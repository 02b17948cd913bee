#pragma once
// Scenes are builder functions in a build list. A load requested during a frame happens at the
// end of that frame; the last request of the frame wins.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct SceneDefinition {
    std::string name;
    std::function<void(World&)> build;
};

class SceneRegistry {
public:
    explicit SceneRegistry(World& world) : world_(world) {}

    void SetBuildList(std::vector<SceneDefinition> scenes) { scenes_ = std::move(scenes); }
    void Add(std::string name, std::function<void(World&)> build);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    int IndexOf(std::string_view name) const;  // -1 if not in the list
    const SceneDefinition* At(int index) const;

    // Deferred to the end of the frame. Unknown names and indices log an error and do nothing.
    bool RequestLoad(int index);
    bool RequestLoad(std::string_view name);
    bool RequestReload();
    // Loads at once (boot, tests). Returns false for an unknown scene.
    bool LoadNow(int index);
    bool LoadNow(std::string_view name);

    bool hasPendingLoad() const { return pending_ >= 0; }
    void RunPendingLoad();

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    int loadCount() const { return loadCount_; }

private:
    World& world_;
    std::vector<SceneDefinition> scenes_;
    int pending_ = -1;
    int activeIndex_ = -1;
    std::string activeName_;
    int loadCount_ = 0;
};

// The game's view: SceneManager::LoadScene("MianMenu").
class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::string GetActiveSceneName();
    static int GetActiveSceneBuildIndex();
    static int sceneCountInBuildSettings();
};

}  // namespace engine
