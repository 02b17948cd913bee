#pragma once
// The main menu scene in a headless world, with the ad manager of the first scene when a test
// wants videos and interstitials: objects by path, clicks as a player makes them, the loading
// steps run out, and the stored values read back.
#include <optional>
#include <string>

#include "engine/core/core.h"
#include "engine/core/prefs.h"
#include "engine/sim/simulation.h"
#include "engine/ui/text.h"
#include "game/Scripts/main_menu_manager.h"
#include "scenes/build_list.h"
#include "scenes/menu/menu_scene.h"

namespace menutest {

// Paths of the controls a player uses.
inline constexpr const char* kPlay = "Menu/MainMenu/PlayButton";
inline constexpr const char* kShovels = "Menu/MainMenu/ShovelsButton";
inline constexpr const char* kDaily = "Menu/MainMenu/DailyRewardButton";
inline constexpr const char* kSettings = "Menu/MainMenu/SettingsButton";
inline constexpr const char* kFreeCoins = "Menu/MainMenu/FreeCoinsButton";
inline constexpr const char* kBigCoins = "Menu/MainMenu/BigCoinsButton";
inline constexpr const char* kRiderBuy = "Menu/CharacterSelection/Content/Buttons/BuyButton";
inline constexpr const char* kRiderVideo = "Menu/CharacterSelection/Content/Buttons/VideoButton";
inline constexpr const char* kRiderSelect = "Menu/CharacterSelection/Content/Buttons/SelectButton";
inline constexpr const char* kShovelBuy = "Menu/ShovelSelection/Content/Buttons/BuyButton";
inline constexpr const char* kModeNext[3] = {"Menu/Mode1/Sheet/NextButton", "Menu/Mode2/Sheet/NextButton",
                                             "Menu/Mode3/Sheet/NextButton"};
inline std::string Rider(int i) { return "Menu/CharacterSelection/Content/List/Rider" + std::to_string(i); }
inline std::string Shovel(int i) { return "Menu/ShovelSelection/Content/List/Shovel" + std::to_string(i); }
inline std::string Day(int d) { return "Menu/DailyRewardPanel/Window/Day" + std::to_string(d); }

// Seconds of one step of the chain, with a frame to spare.
inline constexpr double kStep = MainMenuManager::kLoadingSeconds + 0.1;

inline engine::GameObject* Find(engine::Simulation& sim, const std::string& path) {
    return sim.world().Find(path);
}
inline bool Shown(engine::Simulation& sim, const std::string& path) {
    engine::GameObject* go = Find(sim, path);
    return go && go->activeInHierarchy();
}
inline bool Click(engine::Simulation& sim, const std::string& path) {
    engine::GameObject* go = Find(sim, path);
    if (!go) return false;
    const bool clicked = sim.Click(go);
    sim.Frame();
    return clicked;
}
inline bool LoadMenu(engine::Simulation& sim) {
    if (sim.world().scenes().sceneCount() == 0) scenes::RegisterScenes(sim.world().scenes());
    if (!sim.world().scenes().LoadNow(scenes::kMenuSceneName)) return false;
    sim.Frames(2);
    return MainMenuManager::instance.get() != nullptr;
}
inline MainMenuManager& Hub() { return *MainMenuManager::instance.get(); }
inline std::string Counter() { return Hub().CoinsCounter->text(); }
inline int Cash() { return engine::Prefs().GetInt("Cash_Key", 0); }

}  // namespace menutest
