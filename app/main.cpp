// The game executable: window mode by default, headless mode with --headless.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_args.h"
#include "app/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/required_references.h"
#include "engine/core/world.h"
#include "scenes/build_list.h"

#ifdef RR_HAVE_WINDOW
#include "app/window_runner.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseArgs(words);
    // Errors come before help: "--help --bogus" prints the usage to stderr and returns 2, while
    // "--help" alone prints it to stdout and returns 0.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rider: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::AppArgs& args = parsed.args;
    if (args.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }

    const std::string dataDir =
        args.dataDir.empty() ? engine::PreferenceStore::DefaultDirectory("rider-rush") : args.dataDir;
    engine::PreferenceStore prefs(dataDir);
    // The store is a local of main and only its address is handed over, so the pointer is cleared
    // again on the ways out below.
    engine::SetPrefs(&prefs);

    int code = 0;
    {
        // The block destroys the world before the store is cleared at the end of a run, so
        // preferences can still be reached while the world is torn down.
        engine::World world;
        scenes::RegisterScenes(world.scenes());
        const bool loaded = args.scene.empty() ? world.scenes().LoadNow(0) : world.scenes().LoadNow(args.scene);
        if (!loaded) {
            std::fprintf(stderr, "rider: no scene named '%s'\n", args.scene.c_str());
            engine::SetPrefs(nullptr);
            return 2;
        }
        // A scene that leaves a required reference unset says so at start, one line for each.
        for (const engine::UnsetReference& unset : engine::FindUnsetReferences(world))
            engine::Log::Warning(engine::Describe(unset));
#ifdef RR_HAVE_WINDOW
        code = args.headless ? app::RunHeadless(args, world) : app::RunWindow(args, world);
#else
        if (!args.headless) engine::Log::Info("This build has no window; running headless");
        code = app::RunHeadless(args, world);
#endif
        // Sent after either runner returns, whatever its exit code, while the world and its
        // objects still exist.
        world.SendApplicationQuit();
    }
    engine::SetPrefs(nullptr);
    return code;
}
