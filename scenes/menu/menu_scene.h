#pragma once
// "MianMenu": the main menu. A small street corner at dusk with the rider on a podium beside
// the delivery bike, and over it the menu's panels: the main menu, the character and shovel
// selections, the daily rewards, settings, exit, three mode panels and the loading screen that
// every step of the chain to "Gameplay" runs behind. It holds the audio service, so the game can
// start here; the ad manager lives in the first scene and is absent when the menu is opened
// directly (the video buttons then do nothing).
namespace engine {
class World;
class SceneRegistry;
}  // namespace engine

namespace scenes {

inline constexpr const char* kMenuSceneName = "MianMenu";

void BuildMenuScene(engine::World& world);
void RegisterMenuScene(engine::SceneRegistry& registry);

}  // namespace scenes
