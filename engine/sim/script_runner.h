#pragma once
// Carries out one line of a timed input script on a world.
#include "engine/sim/script.h"

namespace engine {

class World;

// Returns false, with a warning naming the script line, when it can't be carried out.
bool ApplyScriptCommand(World& world, const ScriptCommand& command);

}  // namespace engine
