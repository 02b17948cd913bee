#include "scenes/build_list.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "scenes/first/first_scene.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/rider/rider_demo_scenes.h"
#include "scenes/showcase/showcase_scene.h"

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry) {
    // The game starts in the first; it loads the menu by build index 1.
    RegisterFirstScene(registry);
    RegisterMenuScene(registry);
    RegisterGameplayScene(registry);
    RegisterBikeTestScene(registry);
    RegisterShowcaseScene(registry);
    rider::RegisterRiderDemoScenes(registry);
}

}  // namespace scenes
