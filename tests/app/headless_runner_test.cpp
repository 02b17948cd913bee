// The headless runner: it runs exactly the frames that cover the time, and refuses a script it
// can't read sensibly with a message and exit code 2 before anything runs.
#include "app/headless_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/file_faults.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Calls the frame counter directly, then drives RunHeadless with an AppArgs and a World and reads
// the outcome back from the exit code, the captured log and the world's time. The frame count of
// the world is the witness throughout: it equals the computed count after a good run and stays 0
// after a refused script. Script inputs come from a temporary folder, a device path and a pipe.
// Each run gets a fresh World, so no frame count or time scale carries over.
TEST(HeadlessRunner, FramesAreCountedNotSummed) {
    const struct {
        double seconds, frameDt;
        std::int64_t frames;
    } cases[] = {
        {200, 0.02, 10000}, {2, 0.02, 100}, {10, 1.0 / 60, 600}, {86400, 1.0 / 60, 5184000},
        {0.05, 0.02, 3},    {0, 0.02, 0},   {1, 0.3, 4},         {0.0001, 0.0001, 1},
    };
    // A part frame counts as a whole one: 0.05 s at 0.02 is 2.5 frames and gives 3, while 1 s at
    // 0.3 gives 4. The day-long case expects exactly 5184000, which adding up 1.0 / 60 in a loop
    // could miss through rounding.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.frameDt);
        EXPECT_EQ(HeadlessFrameCount(c.seconds, c.frameDt), c.frames);
    }

    engine::World world;
    AppArgs args;
    args.seconds = 2;
    args.frameDt = 0.02;
    EXPECT_EQ(RunHeadless(args, world), 0);
    EXPECT_EQ(world.time().frameCount, 100);
}

TEST(HeadlessRunner, ScriptsThatAreNotSmallFilesOrPipesAreRefused) {
    const faults::TempDir temp("headless");
    const fs::path& dir = temp.path();
    fs::create_directory(dir / "folder");
    {
        std::ofstream big(dir / "huge.script");
        big.seekp(17 * 1024 * 1024);  // sparse: large on paper, nothing on the disk
        big << '\n';
    }
    // The first line is valid and the second is not, so the expected message shows that lines
    // count from 1 and that the good line did not start a run.
    std::ofstream(dir / "bad.script") << "0 key down W\n1 jump high\n";
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {"/dev/zero", "not a regular file or a pipe"},
        {(dir / "folder").string(), "not a regular file or a pipe"},
        {(dir / "huge.script").string(), "larger than 16777216 bytes"},
        {(dir / "missing.script").string(), "no such file"},
        {(dir / "bad.script").string(), "line 2: unknown command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture capture;
        engine::World world;
        AppArgs args;
        args.scriptPath = c.path;
        args.seconds = 1;
        EXPECT_EQ(RunHeadless(args, world), 2);
        EXPECT_TRUE(capture.Contains(c.message, engine::LogLevel::Error));
        EXPECT_EQ(world.time().frameCount, 0) << "nothing runs";
    }
}

TEST(HeadlessRunner, AScriptMayComeFromAPipe) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string text = "0.5 timescale 0.5\n";
    // The text is far smaller than a pipe's buffer, so this write finishes although nobody is
    // reading yet. The write end is closed next, because a reader waiting for end of file would
    // otherwise block.
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    engine::World world;
    AppArgs args;
    args.scriptPath = "/dev/fd/" + std::to_string(fds[0]);
    args.seconds = 1;
    args.frameDt = 0.1;
    EXPECT_EQ(RunHeadless(args, world), 0);
    ::close(fds[0]);
    // The scale starts at another value and changes half way through the one-second run, so 0.5
    // here means the piped line was read and carried out.
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f);
}

}  // namespace
}  // namespace app
