#pragma once
// "MianMenu": the main menu. A small street corner at dusk with the rider on a podium beside
// the delivery bike, and over it the menu's panels: the main menu, the character and shovel
// selections, the daily rewards, settings, exit, three mode panels and the loading screen that
// every step of the chain to "Gameplay" runs behind. It holds the audio service, and the ad
// services when no first scene has placed them, so it also works opened on its own.
namespace engine {
class World;
class SceneRegistry;
}  // namespace engine

namespace scenes {

inline constexpr const char* kMenuSceneName = "MianMenu";

void BuildMenuScene(engine::World& world);
void RegisterMenuScene(engine::SceneRegistry& registry);

}  // namespace scenes
