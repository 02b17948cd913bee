/*
 * Carries out one script command at the moment it is called. Key and pointer commands are queued
 * on the input system, while time scale, focus and pause go straight to the world. Click and hold
 * look their object up by path and aim at the centre of its rectangle. A key or object that can't
 * be resolved logs a warning and returns false before anything is queued.
 */
#include "engine/sim/script_runner.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/sim/ui_locate.h"

namespace engine {

namespace {
bool Locate(const GameObject* go, const ScriptCommand& c, Vector2& p) {
    if (UiElementCenter(go, p)) return true;
    Log::Warning("Script line " + std::to_string(c.line) + ": '" + c.key + "' has no on-screen rectangle");
    return false;
}
}  // namespace

bool ApplyScriptCommand(World& world, const ScriptCommand& c) {
    InputSystem& in = world.GetSystem<InputSystem>();
    auto element = [&]() -> GameObject* {
        GameObject* go = world.Find(c.key);
        if (!go) Log::Warning("Script line " + std::to_string(c.line) + ": no active object at '" + c.key + "'");
        return go;
    };
    switch (c.action) {
        case ScriptAction::KeyDown:
        case ScriptAction::KeyUp: {
            KeyCode key = KeyCode::None;
            if (!ParseKeyCode(c.key, key)) {
                Log::Warning("Script line " + std::to_string(c.line) + ": unknown key '" + c.key + "'");
                return false;
            }
            if (c.action == ScriptAction::KeyDown) {
                in.QueueKeyDown(key);
            } else {
                in.QueueKeyUp(key);
            }
            return true;
        }
        case ScriptAction::Click: {
            GameObject* go = element();
            Vector2 p;
            // The order matters: a missing object has already been warned about, so Locate is not
            // asked and a single warning appears.
            if (!go || !Locate(go, c, p)) return false;
            // Clicks and holds use pointer 0, which a pointer line may name too, so their events
            // mix if they overlap in time.
            in.QueuePointerDown(0, p);
            in.QueuePointerUp(0, p);
            return true;
        }
        case ScriptAction::HoldStart: {
            GameObject* go = element();
            Vector2 p;
            if (!go || !Locate(go, c, p)) return false;
            in.QueuePointerDown(0, p);
            return true;
        }
        case ScriptAction::HoldEnd: {
            // The element is looked up again, so the release lands where it is now if it moved
            // during the hold.
            GameObject* go = element();
            Vector2 p;
            if (!go || !Locate(go, c, p)) return false;
            in.QueuePointerUp(0, p);
            return true;
        }
        case ScriptAction::PointerDown: in.QueuePointerDown(c.pointerId, c.position); return true;
        case ScriptAction::PointerMove: in.QueuePointerMove(c.pointerId, c.position); return true;
        case ScriptAction::PointerUp: in.QueuePointerUp(c.pointerId, c.position); return true;
        // The value is taken as given; ParseScript has already kept it within 0 to 100.
        case ScriptAction::TimeScale: world.time().timeScale = c.value; return true;
        case ScriptAction::FocusLost:
            // Held input is queued for release before the world hears of the lost focus.
            // FocusGained queues nothing in return, so a script must press a key again to hold it
            // again.
            in.QueueReleaseAll();
            world.SendApplicationFocus(false);
            return true;
        case ScriptAction::FocusGained: world.SendApplicationFocus(true); return true;
        case ScriptAction::Pause: world.SendApplicationPause(true); return true;
        case ScriptAction::Resume: world.SendApplicationPause(false); return true;
    }
    return false;
}

}  // namespace engine
