#pragma once
#include <cstdint>
#include <string>

#include "app/app_args.h"
#include "engine/sim/script.h"

namespace engine {
class World;
}

namespace app {

// Reads and parses a timed input script (no path: an empty script). False, with an error line,
// when the file can't be read (not a regular file or a pipe, over 16 MiB) or a line does not parse.
bool LoadScript(const std::string& path, engine::ScriptParseResult& script);

// Runs the loaded scene for HeadlessFrameCount frames of args.frameDt, applying the timed input
// script and writing the JSON dump at the end. Returns the process exit code: 2, with an error
// line, when the script can't be loaded or the dump can't be written.
int RunHeadless(const AppArgs& args, engine::World& world);

// Frames of `frameDt` that cover `seconds`, counted as a whole number (summing the frame times
// in floating point ran one frame too many).
std::int64_t HeadlessFrameCount(double seconds, double frameDt);

}  // namespace app
