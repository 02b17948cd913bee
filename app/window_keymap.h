#pragma once
// SDL key symbols to the engine's key codes.
#include <SDL_keycode.h>

#include "engine/input/key_code.h"

namespace app {

// KeyCode::None for keys the engine has no code for.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace app
