#pragma once
#include "app/app_args.h"

namespace engine {
class World;
}

namespace app {

// Runs the loaded scene for args.seconds at args.frameDt per frame, applying the timed input
// script and writing the JSON dump at the end. Returns the process exit code.
int RunHeadless(const AppArgs& args, engine::World& world);

}  // namespace app
