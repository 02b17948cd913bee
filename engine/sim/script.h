#pragma once
// Timed input scripts for headless runs: one command a line, at a time in seconds of real
// (unscaled) time since the run began.
//
//   # comment
//   0.5  key down W
//   2.0  key up W
//   2.5  click HUD/Canvas/AccelerateButton     (object path; pointer down and up on it)
//   3.0  hold HUD/Canvas/BrakeButton 1.5       (down now, up 1.5 s later)
//   4.0  pointer down 0 640 360                (pointer id, x, y with y up)
//   4.1  pointer move 0 700 360
//   4.2  pointer up 0 700 360
//   5.0  timescale 0
//   6.0  focus lost | focus gained | pause | resume
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

enum class ScriptAction { KeyDown, KeyUp, Click, HoldStart, HoldEnd, PointerDown, PointerMove, PointerUp,
                          TimeScale, FocusLost, FocusGained, Pause, Resume };

struct ScriptCommand {
    double time = 0;
    ScriptAction action = ScriptAction::KeyDown;
    std::string key;     // key name, or object path for click and hold
    int pointerId = 0;
    Vector2 position;
    float value = 0;     // time scale
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // sorted by time, stable
    std::string error;                    // "line N: ..." for the first bad line
};

ScriptParseResult ParseScript(std::string_view text);

}  // namespace engine
