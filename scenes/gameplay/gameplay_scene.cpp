#include "scenes/gameplay/gameplay_scene.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "scenes/common/kit.h"
#include "scenes/gameplay/gameplay_hud.h"

namespace scenes {

using namespace engine;

void BuildGameplayScene(World& world) {
    kit::AddDaylight(world);
    kit::AddMainCamera(world, {{0, 30, -40}, {0, 0, 0}});
    kit::Make(world, "Ground").At({0, -0.5f, 0}).Solid({200, 1, 200}, kit::TownMaterials().asphalt);
    gameplay::BuildGameplayHud(world);
}

void RegisterGameplayScene(SceneRegistry& registry) { registry.Add(kGameplaySceneName, BuildGameplayScene); }

}  // namespace scenes
