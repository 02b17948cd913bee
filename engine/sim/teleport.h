#pragma once
// Puts an object somewhere else at once, for test scripts and tools: the object moves, and every
// rigid body on it or below it lands at its new place at rest (no velocity, awake, nothing to
// interpolate from), as if it had been placed there, not flung there.
#include "engine/math/vector3.h"

namespace engine {

class GameObject;

// Moves `object` to the world position and resets its bodies; returns how many were reset.
int TeleportObject(GameObject& object, const Vector3& position);

}  // namespace engine
