#pragma once
// Static reads of the current world's input (the InputSystem of World::current()). Without a
// world, or before the world has an input system, every key reads up and every axis 0.
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector3.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool anyKey();
    static bool anyKeyDown();
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    // The current world's input system, or null.
    static const InputSystem* system();
};

}  // namespace engine
