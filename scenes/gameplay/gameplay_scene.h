#pragma once
// "Gameplay": the small city the game is played in. The builder lays out the streets and
// blocks, the restaurants, customers, pumps and stop points, the seven bikes and two vans, the
// on-foot player, the cameras and the managers, then builds the HUD and wires the two together.
namespace engine {
class World;
class SceneRegistry;
}  // namespace engine

namespace scenes {

inline constexpr const char* kGameplaySceneName = "Gameplay";

void BuildGameplayScene(engine::World& world);
void RegisterGameplayScene(engine::SceneRegistry& registry);

}  // namespace scenes
