#pragma once
// The game's build list: every scene the app and the tests can load, in build-index order.
namespace engine {
class SceneRegistry;
}

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry);

}  // namespace scenes
