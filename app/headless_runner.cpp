/*
 * Plays the world without a window at a fixed frame time instead of a measured one, so game time
 * runs as fast as the machine can compute it. The script is read and parsed in full before the
 * first frame, and its commands go to the world as their times come up. A script that can't be
 * read or parsed returns 2 before anything is stepped; a dump that can't be opened returns 2 after
 * the run.
 */
#include "app/headless_runner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sim/json_inspector.h"
#include "engine/sim/script.h"
#include "engine/sim/script_runner.h"

namespace app {

namespace {
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}
}  // namespace

int RunHeadless(const AppArgs& args, engine::World& world) {
    engine::ScriptParseResult script;
    if (!args.scriptPath.empty()) {
        std::string text;
        if (!ReadFile(args.scriptPath, text)) {
            std::fprintf(stderr, "rider: cannot read script '%s'\n", args.scriptPath.c_str());
            return 2;
        }
        script = engine::ParseScript(text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "rider: %s: %s\n", args.scriptPath.c_str(), script.error.c_str());
            return 2;
        }
    }
    // A headless run keeps the mixer's clock but opens no sound device.
    world.GetSystem<engine::AudioSystem>().UseNullOutput();
    const float dt = static_cast<float>(args.frameDt);
    // Index of the first command not applied yet. It only moves forward and the scan stops at the
    // first command still in the future, so the commands need to be in time order.
    size_t next = 0;
    double elapsed = 0;
    // With the defaults, 600 float steps of 1/60 add up to just over 10, so 600 frames run. With
    // --seconds 0 none run.
    while (elapsed < args.seconds - 1e-9) {
        // Input due by the start of this frame goes in before it.
        while (next < script.commands.size() && script.commands[next].time <= elapsed + 1e-9)
            engine::ApplyScriptCommand(world, script.commands[next++]);
        world.Step(dt);
        elapsed += dt;
    }
    if (!args.dumpPath.empty()) {
        std::ofstream out(args.dumpPath, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "rider: cannot write dump '%s'\n", args.dumpPath.c_str());
            return 2;
        }
        out << engine::DumpWorld(world).dump(2) << '\n';
        engine::Log::Info("Wrote " + args.dumpPath);
    }
    engine::Log::Info("Headless run ended after " + engine::Log::Str(world.time().frameCount) + " frames");
    return 0;
}

}  // namespace app
