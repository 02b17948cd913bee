#pragma once
// Where a UI element is on screen, for scripted clicks and tests.
#include "engine/math/vector2.h"

namespace engine {

class GameObject;

// The screen point (pixels, y up) at the centre of the element's rectangle; false if the
// object has no rectangle on a canvas. An element on a world-space canvas is seen through the
// canvas's camera: false unless that camera is live and the centre is in front of it and on
// its screen.
bool UiElementCenter(const GameObject* element, Vector2& out);

}  // namespace engine
