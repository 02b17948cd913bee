#include "app/headless_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_system.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sim/json_inspector.h"
#include "engine/sim/script.h"
#include "engine/sim/script_runner.h"

namespace app {

namespace {

// Far above any hand-written or generated script (a line per frame of an hour at 60 frames per
// second is a few megabytes); /dev/zero or a runaway generator stops here.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

}  // namespace

bool LoadScript(const std::string& path, engine::ScriptParseResult& script) {
    script = {};
    if (path.empty()) return true;
    std::string text;
    std::string error;
    // A pipe is fine (`--script <(make-script)`): the user gave it, and the cap still holds.
    const engine::FileReadOptions options{kMaxScriptBytes, true};
    const engine::FileReadStatus status = engine::ReadSmallFile(path, options, text, error);
    if (status != engine::FileReadStatus::Ok) {
        engine::Log::Error(engine::Log::Str("rider: cannot read script '", path, "': ",
                                            engine::DescribeReadFailure(status, options, error)));
        return false;
    }
    script = engine::ParseScript(text);
    if (!script.error.empty()) {
        engine::Log::Error(engine::Log::Str("rider: ", path, ": ", script.error));
        return false;
    }
    return true;
}

std::int64_t HeadlessFrameCount(double seconds, double frameDt) {
    if (!(seconds > 0) || !(frameDt > 0)) return 0;
    // Whole frames until the time is covered; a quotient a rounding error above a whole number
    // (200 / 0.02) is that number, not one frame more.
    const double exact = seconds / frameDt;
    return static_cast<std::int64_t>(std::ceil(exact - 1e-9 * std::max(1.0, exact)));
}

int RunHeadless(const AppArgs& args, engine::World& world) {
    engine::ScriptParseResult script;
    if (!LoadScript(args.scriptPath, script)) return 2;
    // A headless run keeps the mixer's clock but opens no sound device.
    world.GetSystem<engine::AudioSystem>().UseNullOutput();
    const float dt = static_cast<float>(args.frameDt);
    const std::int64_t frames = HeadlessFrameCount(args.seconds, args.frameDt);
    size_t next = 0;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const double elapsed = static_cast<double>(frame) * args.frameDt;
        // Input due by the start of this frame goes in before it.
        while (next < script.commands.size() && script.commands[next].time <= elapsed + 1e-9)
            engine::ApplyScriptCommand(world, script.commands[next++]);
        world.Step(dt);
    }
    if (!args.dumpPath.empty()) {
        std::string error;
        if (!engine::WriteWorldDump(world, args.dumpPath, error)) {
            engine::Log::Error(engine::Log::Str("rider: cannot write dump '", args.dumpPath, "': ", error));
            return 2;
        }
        engine::Log::Info("Wrote " + args.dumpPath);
    }
    engine::Log::Info("Headless run ended after " + engine::Log::Str(world.time().frameCount) + " frames");
    return 0;
}

}  // namespace app
