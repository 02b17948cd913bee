/*
 * Forwards static input reads to the input system of the current world. The system is looked up
 * again on each call and not cached, so a change of world takes effect at the next read, and each
 * forwarder tests the lookup for null before using it.
 */
#include "engine/input/input.h"

#include "engine/core/world.h"

namespace engine {

// Null has two causes, no current world or a world in which no input system is found, and callers
// need not tell them apart.
const InputSystem* Input::system() {
    World* w = World::currentOrNull();
    return w ? w->FindSystem<InputSystem>() : nullptr;
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = system();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = system();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = system();
    return s && s->GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
    const InputSystem* s = system();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = system();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = system();
    return s && s->GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
    const InputSystem* s = system();
    return s ? s->mousePosition() : Vector3::zero();
}
int Input::touchCount() {
    const InputSystem* s = system();
    return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    const InputSystem* s = system();
    // The fallback is the same default touch the system returns for an index out of range, but no
    // warning is logged here.
    return s ? s->GetTouch(index) : Touch{};
}
bool Input::anyKey() {
    const InputSystem* s = system();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    const InputSystem* s = system();
    return s && s->anyKeyDown();
}
float Input::GetAxis(std::string_view axisName) {
    const InputSystem* s = system();
    return s ? s->GetAxis(axisName) : 0.0f;
}
float Input::GetAxisRaw(std::string_view axisName) {
    const InputSystem* s = system();
    return s ? s->GetAxisRaw(axisName) : 0.0f;
}

}  // namespace engine
