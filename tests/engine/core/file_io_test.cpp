// Reading and replacing small files: nothing at a path can hang a read or exhaust memory, and a
// failed replace leaves the old file whole.
#include "engine/core/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/file_faults.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public testing::Test {
protected:
    // A fatal assertion here skips the test body, so no test builds its paths on an empty folder
    // name.
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    // Binary mode keeps the bytes as given, which matters to the tests that count them against a
    // cap.
    static void Write(const fs::path& path, std::string_view text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Must stay declared before dir_, which is initialized from it. As a member it also lives as
    // long as the test that uses the folder.
    faults::TempDir temp_{"file-io-test"};
    fs::path dir_ = temp_.path();
};

// The cap is inclusive: with a limit of 64, a file of 64 bytes is read and one of 65 is TooLarge.
// A path that goes through a regular file counts as Missing, just like a name that doesn't exist.
TEST_F(FileIoTest, ReadsOnlyWhatTheCallerAllowsAndStopsAtTheCap) {
    Write(dir_ / "small", "hello");
    Write(dir_ / "exact", std::string(64, 'x'));
    Write(dir_ / "over", std::string(65, 'x'));
    fs::create_directory(dir_ / "folder");
    faults::UnblockedFifo fifo((dir_ / "fifo").string());
    ASSERT_TRUE(fifo.made());
    // Folders and /dev/zero appear with allowPipe both off and on, because the flag admits pipes
    // and not every special file. /dev/zero has no end, so reading it until end of file would not
    // return.
    const struct {
        std::string path;
        bool allowPipe;
        FileReadStatus expected;
    } cases[] = {
        {(dir_ / "small").string(), false, FileReadStatus::Ok},
        {(dir_ / "exact").string(), false, FileReadStatus::Ok},
        {(dir_ / "over").string(), false, FileReadStatus::TooLarge},
        {(dir_ / "missing").string(), false, FileReadStatus::Missing},
        {(dir_ / "small" / "below-a-file").string(), false, FileReadStatus::Missing},
        {(dir_ / "folder").string(), false, FileReadStatus::NotRegularFile},
        {(dir_ / "folder").string(), true, FileReadStatus::NotRegularFile},
        {(dir_ / "fifo").string(), false, FileReadStatus::NotRegularFile},
        {"/dev/zero", false, FileReadStatus::NotRegularFile},
        {"/dev/zero", true, FileReadStatus::NotRegularFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts with old content so the check below proves that a failed read clears the caller's
        // string instead of leaving it as it was.
        std::string text = "stale";
        std::string error;
        EXPECT_EQ(ReadSmallFile(c.path, {64, c.allowPipe}, text, error), c.expected);
        if (c.expected != FileReadStatus::Ok) {
            EXPECT_EQ(text, "");
        }
    }
    std::string text, error;
    ASSERT_EQ(ReadSmallFile((dir_ / "small").string(), {64, false}, text, error), FileReadStatus::Ok);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(DescribeReadFailure(FileReadStatus::TooLarge, {64, false}, ""), "larger than 64 bytes");
}

TEST_F(FileIoTest, APipeIsReadToItsEndWhenAllowedAndStillCapped) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Gives the read end of the pipe a path, since ReadSmallFile takes a path and not a
    // descriptor. The descriptor has to stay open until the read is done.
    const std::string path = "/dev/fd/" + std::to_string(fds[0]);
    // The text is small enough for the pipe's buffer, so the write finishes with no reader
    // running. The write end is then closed before the read, because a pipe reports its end only
    // once no writer is left.
    ASSERT_EQ(::write(fds[1], "0 pause\n", 8), 8);
    ::close(fds[1]);
    std::string text, error;
    EXPECT_EQ(ReadSmallFile(path, {64, true}, text, error), FileReadStatus::Ok);
    EXPECT_EQ(text, "0 pause\n");
    ::close(fds[0]);

    ASSERT_EQ(::pipe(fds), 0);
    // 100 bytes against a cap of 64. A pipe has no size to ask for in advance, so the cap has to
    // hold while the bytes are being read.
    const std::string big(100, 'x');
    ASSERT_EQ(::write(fds[1], big.data(), big.size()), 100);
    ::close(fds[1]);
    EXPECT_EQ(ReadSmallFile("/dev/fd/" + std::to_string(fds[0]), {64, true}, text, error), FileReadStatus::TooLarge);
    ::close(fds[0]);
}

TEST_F(FileIoTest, AFailedReplaceKeepsTheOldFileAndLeavesNoTempFile) {
    const fs::path target = dir_ / "cache.json";
    Write(target, "old and good");
    {
        // The 1000 characters written below are far over this limit of 16, so the replacement
        // fails part of the way. The inner block ends the limit before the later writes, which
        // have to succeed.
        faults::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        const FileWriteResult r = ReplaceFile(target.string(), std::string(1000, 'n'));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_EQ(Read(target), "old and good");
    // Counts the folder's entries. One means that only cache.json is there and the failed attempt
    // left no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    // A missing parent folder is reported as a failure and not created on the way.
    EXPECT_FALSE(ReplaceFile((dir_ / "no-such-folder" / "x").string(), "data").ok);

    const FileWriteResult r = ReplaceFile(target.string(), "new");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.folderSynced);
    EXPECT_EQ(Read(target), "new");
}

// Swapping a new file in by rename would turn /dev/null into a regular file, so a device has to be
// opened and written directly. The second check confirms that it is still a character device.
TEST_F(FileIoTest, OutputToADeviceIsWrittenInPlace) {
    EXPECT_TRUE(WriteOutputFile("/dev/null", "dump").ok);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(WriteOutputFile((dir_ / "dump.json").string(), "{}").ok);
    EXPECT_EQ(Read(dir_ / "dump.json"), "{}");
    EXPECT_FALSE(WriteOutputFile(dir_.string(), "{}").ok) << "a folder is never replaced";
}

// A name matches when it is the target's name, then ".tmp.", then exactly six letters or digits.
// "short" has five and "toolong7" eight, while "ab-cd_" has six characters but two of them are
// neither letter nor digit. The other kept names differ before the suffix.
TEST_F(FileIoTest, StaleTempFilesOfExactlyOneTargetAreRemoved) {
    const fs::path target = dir_ / "prefs.json";
    Write(target, "kept");
    const char* stale[] = {"prefs.json.tmp.a1B2c3", "prefs.json.tmp.XXXXXX", "prefs.json.tmp.000000"};
    const char* kept[] = {"prefs.json.tmp.short", "prefs.json.tmp.toolong7", "prefs.json.tmp.ab-cd_",
                          "other.json.tmp.a1B2c3", "prefs.json.corrupt", "xprefs.json.tmp.a1B2c3"};
    for (const char* name : stale) Write(dir_ / name, "partial");
    for (const char* name : kept) Write(dir_ / name, "not ours");
    // "folder" is six letters and so fits the name pattern. It stays because it is a directory,
    // which is why the count below is 3 and not 4.
    fs::create_directory(dir_ / "prefs.json.tmp.folder");

    EXPECT_EQ(RemoveStaleTempFiles(target.string()), 3);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    EXPECT_TRUE(fs::is_directory(dir_ / "prefs.json.tmp.folder"));
    EXPECT_EQ(Read(target), "kept");
    // A folder that doesn't exist holds nothing to remove, so the result is 0 and not an error.
    EXPECT_EQ(RemoveStaleTempFiles((dir_ / "missing-folder" / "prefs.json").string()), 0);
}

}  // namespace
}  // namespace engine
