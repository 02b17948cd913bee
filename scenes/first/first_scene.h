#pragma once
// "Splash", the scene the game starts in: the consent panel on a first run, then the splash
// screen and, 7 s later, the main menu. It brings the ad services and the audio service, which
// stay for the whole run.
namespace engine {
class World;
class SceneRegistry;
}  // namespace engine

namespace scenes {

inline constexpr const char* kFirstSceneName = "Splash";

void BuildFirstScene(engine::World& world);
void RegisterFirstScene(engine::SceneRegistry& registry);

}  // namespace scenes
