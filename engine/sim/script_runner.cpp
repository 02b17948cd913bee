/*
 * Carries out one parsed command on a world. Key and pointer commands are queued on the
 * InputSystem, while time scale, focus, pause, teleport and dump act on the world directly. Object
 * paths are looked up when the command runs, so a click goes to where its element is at that
 * moment. A command that can't be carried out logs a warning with its script line and returns
 * false.
 */
#include "engine/sim/script_runner.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/sim/json_inspector.h"
#include "engine/sim/teleport.h"
#include "engine/sim/ui_locate.h"

namespace engine {

namespace {

void Warn(const ScriptCommand& c, std::string_view what) { Log::Warning(Log::Str("Script line ", c.line, ": ", what)); }

GameObject* FindObject(World& world, const ScriptCommand& c) {
    GameObject* go = world.Find(c.key);
    if (!go) Warn(c, "no active object at '" + c.key + "'");
    return go;
}

bool LocateElement(World& world, const ScriptCommand& c, Vector2& p) {
    GameObject* go = FindObject(world, c);
    if (!go) return false;
    if (UiElementCenter(go, p)) return true;
    Warn(c, "'" + c.key + "' has no on-screen rectangle");
    return false;
}

// A hold ends even when its element went away meanwhile (a panel that closed itself): the
// finger lifts where it is, so it can't stay pressed for the rest of the run. The release is
// queued even when the press is still in the queue (a hold of 0 s); a release of a finger that
// is not down (its press failed, with a warning) does nothing.
void EndHold(World& world, InputSystem& in, const ScriptCommand& c) {
    Vector2 p;
    bool pressed = false;
    // The finger's own position is the fallback for the release; whether it is pressed is
    // deliberately not looked at.
    in.GetPointer(c.pointerId, p, pressed);
    Vector2 centre;
    // Uses world.Find and not FindObject, since a missing element is no reason for a warning here.
    // The centre goes into a variable of its own so that p keeps the fallback unless the lookup
    // succeeds. An element that moved during the hold gets the release at its present centre.
    if (GameObject* go = world.Find(c.key); go && UiElementCenter(go, centre)) p = centre;
    in.QueuePointerUp(c.pointerId, p);
}

bool WriteDump(World& world, const ScriptCommand& c) {
    std::string error;
    if (!WriteWorldDump(world, c.file, error)) {
        Warn(c, "cannot write the dump '" + c.file + "' (" + error + ")");
        return false;
    }
    Log::Info(Log::Str("Script line ", c.line, ": wrote ", c.file));
    return true;
}

}  // namespace

bool ApplyScriptCommand(World& world, const ScriptCommand& c) {
    InputSystem& in = world.GetSystem<InputSystem>();
    Vector2 p;
    switch (c.action) {
        case ScriptAction::KeyDown:
        case ScriptAction::KeyUp: {
            KeyCode key = KeyCode::None;
            // A command carries the key's name and not its code, so it is parsed here, and one
            // that wasn't built by ParseScript still gets a warning for a bad name.
            if (!ParseKeyCode(c.key, key)) {
                Warn(c, "unknown key '" + c.key + "'");
                return false;
            }
            if (c.action == ScriptAction::KeyDown) {
                in.QueueKeyDown(key);
            } else {
                in.QueueKeyUp(key);
            }
            return true;
        }
        case ScriptAction::Click:
            // Locating comes before queueing, so a failed click leaves no press behind. Down and
            // up then use the same point.
            if (!LocateElement(world, c, p)) return false;
            in.QueuePointerDown(c.pointerId, p);
            in.QueuePointerUp(c.pointerId, p);
            return true;
        case ScriptAction::HoldStart:
            if (!LocateElement(world, c, p)) return false;
            in.QueuePointerDown(c.pointerId, p);
            return true;
        case ScriptAction::HoldEnd: EndHold(world, in, c); return true;
        case ScriptAction::PointerDown: in.QueuePointerDown(c.pointerId, c.position); return true;
        case ScriptAction::PointerMove: in.QueuePointerMove(c.pointerId, c.position); return true;
        case ScriptAction::PointerUp: in.QueuePointerUp(c.pointerId, c.position); return true;
        // The value is taken as it stands; the limit of 0 to 100 is kept by ParseScript.
        case ScriptAction::TimeScale: world.time().timeScale = c.value; return true;
        case ScriptAction::FocusLost:
            // Losing focus also lets go of held input. Gaining it back presses nothing again, so a
            // script has to repeat its key down lines.
            in.QueueReleaseAll();
            world.SendApplicationFocus(false);
            return true;
        case ScriptAction::FocusGained: world.SendApplicationFocus(true); return true;
        case ScriptAction::Pause: world.SendApplicationPause(true); return true;
        case ScriptAction::Resume: world.SendApplicationPause(false); return true;
        case ScriptAction::Teleport: {
            GameObject* go = FindObject(world, c);
            if (!go) return false;
            // The number of bodies reset is ignored: moving an object without a rigid body is a
            // success too.
            TeleportObject(*go, c.target);
            return true;
        }
        case ScriptAction::Dump: return WriteDump(world, c);
    }
    return false;
}

}  // namespace engine
