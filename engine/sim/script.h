#pragma once
// Timed input scripts for headless runs: one command a line, at a time in seconds of real
// (unscaled) time since the run began. They are the game's acceptance-test tool, so a bad line
// stops the whole script at parse time with its line number, before anything runs.
//
//   # comment (anywhere outside quotes)
//   0.5  key down W
//   2.0  key up W
//   2.5  click HUD/Canvas/AccelerateButton     (object path; pointer down and up on it)
//   3.0  hold HUD/Canvas/BrakeButton 1.5       (down now, up 1.5 s later)
//   3.5  click "HUD/Canvas/Start Button"       (a word with spaces in double quotes; inside
//                                               them \" stands for " and \\ for a backslash)
//   4.0  pointer down 0 640 360                (pointer id -1..31, x, y with y up)
//   4.1  pointer move 0 700 360
//   4.2  pointer up 0 700 360
//   5.0  timescale 0
//   6.0  focus lost | focus gained | pause | resume
//   7.0  teleport Bike 10 0.5 -20              (object path, world position in metres: the
//                                               object and every rigid body on or below it
//                                               move there, at rest)
//   8.0  dump out/at-8s.json                   (the JSON dump of every object, written now)
//
// Clicks and holds press a pointer of their own: the lowest finger id from 0 to 9 that no
// `pointer` line of the script uses and no other click or hold holds at that time, so holds
// overlap freely (throttle and steering at once).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class ScriptAction { KeyDown, KeyUp, Click, HoldStart, HoldEnd, PointerDown, PointerMove, PointerUp,
                          TimeScale, FocusLost, FocusGained, Pause, Resume, Teleport, Dump };

struct ScriptCommand {
    double time = 0;
    ScriptAction action = ScriptAction::KeyDown;
    std::string key;     // key name, or object path for click, hold and teleport
    std::string file;    // dump: where to write
    int pointerId = 0;   // pointer lines, and the pointer a click or hold presses
    Vector2 position;    // pointer lines
    Vector3 target;      // teleport
    float value = 0;     // time scale
    double duration = 0; // hold
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // sorted by time, stable
    std::string error;                    // "line N: ..." for the first bad line
};

// Splits a line into words: whitespace separates them, a word in double quotes may hold spaces
// and '#' (\" and \\ inside), and '#' outside quotes starts a comment. False with `error` set for
// an unclosed quote, an unknown escape or a quote in the middle of a word.
bool SplitScriptWords(std::string_view line, std::vector<std::string>& words, std::string& error);

ScriptParseResult ParseScript(std::string_view text);

}  // namespace engine
