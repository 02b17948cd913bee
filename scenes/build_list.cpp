#include "scenes/build_list.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace scenes {

namespace {
// A scene with nothing in it: the fallback first scene until the game's own scenes exist.
void BuildEmptyScene(engine::World& world) { world.CreateGameObject("Empty"); }
}  // namespace

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Add("Empty", BuildEmptyScene);
}

}  // namespace scenes
