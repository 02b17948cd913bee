/*
 * Exercises the preference store mostly through real files: a test changes a store, saves it, and
 * opens a second store on the same folder to see what truly reached the disk. The fixture supplies
 * a temporary folder and a log capture, and tests clear the capture before the step they judge so
 * older messages cannot satisfy a check. Loading happens in the constructor, which is also where
 * unreadable files are set aside and leftover temporary files removed. A failed save must leave
 * the store dirty and complete, so that a later save can succeed. The tests outside the fixture
 * cover typed reads, the default folder and the process-wide accessor, and need no files.
 */
#include "engine/core/prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as stored, which the byte-for-byte comparisons rely on. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content. An ofstream creates the file but not its folder, so tests that
// plant a file make sure dir_ exists first.
void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A fresh folder per test, silenced log with a capture, removed afterwards.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so pattern must be a
        // writable string and holds the real path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only named here, not created, so a store opened straight away also has to cope with a
        // missing folder.
        dir_ = root_ / "game";
        file_ = dir_ / "prefs.json";
        // The echo setting belongs to the whole process, so the old value is remembered and put
        // back in TearDown.
        echo_ = Log::Echo();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(echo_);
        std::error_code ec;
        // A test may have left the folder read-only, and its entries could not be deleted then.
        // The error_code overloads keep a missing folder from throwing.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    // Sorted, because directory order is unspecified and callers compare whole lists. A folder
    // that cannot be opened gives an empty list.
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_, ec)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_, dir_, file_;
    LogCapture log_;
    bool echo_ = true;
};

TEST(PreferenceStore, ReadingAnotherTypeGivesTheDefault) {
    PreferenceStore store = PreferenceStore::InMemory();
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    // The defaults -1 and "dflt" differ from all stored values, so a wrong conversion shows:
    // reading "i" as a float must give -1, not 5.
    const struct {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    } cases[] = {
        {"i", 5, -1.0f, "dflt"},
        {"f", -1, 2.5f, "dflt"},
        {"s", -1, -1.0f, "text"},
        {"absent", -1, -1.0f, "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "dflt"), c.asString);
    }
    // Without a default argument, an absent key reads as 0 or an empty string.
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetString("absent"), "");

    store.SetString("i", "now text");  // a set replaces the value whatever its old type
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");

    EXPECT_TRUE(store.HasKey("f"));
    store.DeleteKey("f");
    EXPECT_FALSE(store.HasKey("f"));
    store.DeleteAll();
    EXPECT_EQ(store.size(), 0);
}

TEST_F(PrefsTest, EveryKeyAndValueSurvivesSaveAndLoad) {
    // The strings cover JSON escapes, an empty key, several UTF-8 lengths and text that looks like
    // the file's own entries. The one with an embedded zero needs its explicit length of 10, or it
    // would end after "nul".
    const std::vector<std::string> keys = {
        "Cash_Key", "", "quote\"d", "back\\slash", "new\nline", "tab\tand\rreturn", "Ключ €😀",
        std::string("nul\0inside", 10), "Tap_Enter/Exit", "{\"t\":\"int\"}",
    };
    // Includes values that plain JSON numbers cannot express (infinities and NaN) and ones where
    // rounding would show, such as the smallest denormal and 16777217, which a float already
    // rounds to 16777216.
    const float floats[] = {
        0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        16777217.0f, 0.3f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(), 1.17549435e-38f, 3.4028235e38f, 123456.789f,
    };
    const int ints[] = {0, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 500};
    {
        PreferenceStore store(dir_.string());
        // The value under each key is the next key, wrapping at the end, so each string is tested
        // both as a key and as a value.
        for (std::size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], keys[(i + 1) % keys.size()]);
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        // Replaces the string stored under the first key with an int, which is why the string
        // check below starts at index 1.
        store.SetInt("Cash_Key", 500);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore loaded(dir_.string());
    // An empty text matches any message, so this means that loading gave no warning at all.
    EXPECT_FALSE(log_.Contains("", LogLevel::Warning));
    for (std::size_t i = 1; i < keys.size(); ++i) {
        EXPECT_EQ(loaded.GetString(keys[i], "missing"), keys[(i + 1) % keys.size()]);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Compares bits because == would accept 0.0 for -0.0 and would reject NaN even when it
        // came back unchanged.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.GetFloat("float" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << floats[i];
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(loaded.GetInt("int" + std::to_string(i), 42), ints[i]);
    EXPECT_EQ(loaded.GetInt("Cash_Key"), 500);
    EXPECT_FALSE(loaded.dirty());

    // The file keeps the documented shape, readable by other tools.
    const auto json = nlohmann::json::parse(ReadFile(file_));
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["values"]["Cash_Key"], (nlohmann::json{{"t", "int"}, {"v", 500}}));
    // The shortest text that gives the float back, not the widened double 0.10000000149011612.
    EXPECT_EQ(json["values"]["float0"]["v"].dump(), "0.1");
    // Also proves that a successful save leaves no temporary file behind.
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, SavingAnUnchangedStoreLeavesTheFileAlone) {
    // Tells whether the file was replaced: a save that writes puts a new file in place of the old
    // one, so the inode number changes. Gives -1 when there is no file.
    auto inode = [&] {
        struct stat info {};
        return ::stat(file_.c_str(), &info) == 0 ? static_cast<long long>(info.st_ino) : -1ll;
    };
    PreferenceStore store(dir_.string());
    EXPECT_TRUE(log_.Contains("No preferences file", LogLevel::Info));
    ASSERT_TRUE(store.Save());  // never written: writes an empty store
    ASSERT_TRUE(fs::exists(file_));
    store.SetInt("Tap_Accept", 1);
    ASSERT_TRUE(store.Save());
    const long long written = inode();

    store.SetInt("Tap_Accept", 1);  // same value: nothing to write
    EXPECT_FALSE(store.dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(inode(), written);

    PreferenceStore reopened(dir_.string());
    ASSERT_TRUE(reopened.Save());  // just loaded: already matches its file
    EXPECT_EQ(inode(), written);

    reopened.DeleteKey("Tap_Accept");
    ASSERT_TRUE(reopened.Save());
    EXPECT_NE(inode(), written);
    EXPECT_FALSE(PreferenceStore(dir_.string()).HasKey("Tap_Accept"));
}

TEST_F(PrefsTest, FailedSaveReportsAndKeepsTheOldFile) {
    const std::string oldText = R"({"version":1,"values":{"Cash_Key":{"t":"int","v":7}}})";
    rlimit oldLimit{};
    void (*oldHandler)(int) = SIG_DFL;
    // Each case breaks saving in one way and knows how to undo it. oldFileStays is false where the
    // break itself removes the old file.
    const struct {
        const char* name;
        bool oldFileStays;
        std::function<bool()> breakIt;  // false: this case cannot be shown here
        std::function<void()> repair;
    } cases[] = {
        {"target is a directory", false,
         [&] {
             // The file has to go first, since a directory cannot be created under a name that is
             // taken.
             fs::remove(file_);
             fs::create_directory(file_);
             return true;
         },
         [] {}},
        {"write fails part way", true,
         [&] {
             // A file-size limit makes the temp file's write fail even for root.
             oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             ::getrlimit(RLIMIT_FSIZE, &oldLimit);
             rlimit small = oldLimit;
             // Only the soft limit is lowered, so the process may raise it again. The
             // 100000-character value cannot fit in 4096 bytes, and with SIGXFSZ ignored the write
             // returns an error instead of ending the process.
             small.rlim_cur = 4096;
             return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &oldLimit);
             std::signal(SIGXFSZ, oldHandler);
         }},
        {"read-only folder", true,
         [&] {
             // Without write permission no new file can be created in the folder, but the old one
             // can still be read.
             fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
             return ::geteuid() != 0;  // root writes anyway
         },
         [&] { fs::permissions(dir_, fs::perms::owner_all); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteFile(file_, oldText);
        // Opened before the break, so loading succeeds and only the save meets the fault.
        PreferenceStore store(dir_.string());
        store.SetString("big", std::string(100000, 'x'));
        log_.Clear();
        if (!c.breakIt()) {
            // Needed for a skipped case too: the permissions or the signal handler may already
            // have been changed when breakIt gives up.
            c.repair();
            continue;
        }
        const bool saved = store.Save();
        // Undone before any check runs, because the file limit and signal handler affect the whole
        // process and the checks below read and write the folder.
        c.repair();

        EXPECT_FALSE(saved);
        EXPECT_TRUE(log_.Contains("Could not save preferences to", LogLevel::Error));
        EXPECT_TRUE(store.dirty());
        for (const auto& name : FilesInFolder()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        if (c.oldFileStays) {
            EXPECT_EQ(ReadFile(file_), oldText);
            EXPECT_TRUE(store.Save());  // the store is still whole: once repaired, the retry lands
            EXPECT_EQ(PreferenceStore(dir_.string()).GetString("big").size(), 100000u);
        } else {
            // Drops the save error so that the warning looked for next can only come from the new
            // store.
            log_.Clear();
            EXPECT_EQ(PreferenceStore(dir_.string()).size(), 0);
            EXPECT_TRUE(log_.Contains("is not a regular file", LogLevel::Warning));
            EXPECT_TRUE(fs::is_directory(file_));  // not ours: never moved aside
        }
    }
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A valid entry placed beside a bad one: the store must still start empty rather than load the
    // good half.
    const std::string entry = R"("Cash_Key":{"t":"int","v":5})";
    const struct {
        const char* name;
        std::string text;
        const char* reason = nullptr;  // in the warning, where it matters
    } cases[] = {
        {"garbage", "this is not a preferences file"},
        {"binary", std::string("\x00\xff\xfe{", 4)},
        {"empty", ""},
        {"truncated", R"({"version":1,"values":{"Cash_Key":{"t":"int","v":5)"},
        {"root is an array", R"([1,2,3])"},
        {"values is an array", R"({"version":1,"values":[]})"},
        {"no version", R"({"values":{}})"},
        {"newer version", R"({"version":2,"values":{}})"},
        {"int holds text", R"({"version":1,"values":{"Cash_Key":{"t":"int","v":"500"}}})"},
        {"int beyond 32 bits", R"({"version":1,"values":{"Cash_Key":{"t":"int","v":3000000000}}})"},
        {"int with a fraction", R"({"version":1,"values":{"Cash_Key":{"t":"int","v":1.5}}})"},
        {"float beyond float range", R"({"version":1,"values":{"BGVolume":{"t":"float","v":1e300}}})"},
        {"float holds text", R"({"version":1,"values":{"BGVolume":{"t":"float","v":"loud"}}})"},
        {"string holds a number", R"({"version":1,"values":{"GameId":{"t":"string","v":12}}})"},
        {"unknown type", R"({"version":1,"values":{"k":{"t":"bool","v":true}}})"},
        {"entry without a type", R"({"version":1,"values":{"k":{"v":1}}})"},
        {"bad text in a string", std::string(R"({"version":1,"values":{"k":{"t":"string","v":")") + "\xff\"}}}"},
        // Files the game could never have written are set aside before the parser spends memory
        // on them: a phone would otherwise be killed on every start.
        {"bracket bomb", std::string(900'000, '['), "nested deeper than 8 levels"},
        {"deep value beside a good entry",
         R"({"version":1,"values":{)" + entry + R"(,"k":{"t":"int","v":1,"x":)" + std::string(40, '[') +
             std::string(40, ']') + "}}}",
         "nested deeper than 8 levels"},
        {"well formed but over a megabyte",
         R"({"version":1,"values":{)" + entry + R"(,"pad":{"t":"string","v":")" + std::string(1'100'000, 'p') +
             R"("}}})",
         "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteFile(file_, c.text);
        log_.Clear();

        // The constructor does the loading, so the file has already been judged and moved when it
        // returns.
        PreferenceStore store(dir_.string());
        EXPECT_EQ(store.size(), 0);
        EXPECT_TRUE(log_.Contains("prefs.json", LogLevel::Warning));
        if (c.reason) {
            // Shows which guard fired. The bracket bomb has 900000 bytes, under the size limit of
            // 1048576, so depth must reject it. The padded file is well formed, so only its size
            // of over 1100000 can.
            EXPECT_TRUE(log_.Contains(c.reason, LogLevel::Warning));
        }
        EXPECT_FALSE(fs::exists(file_));
        // The copy must match to the byte, so that nothing the player had is lost.
        EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt"), c.text);

        // The store stays usable after a bad start, and the new save must not touch the copy set
        // aside.
        store.SetInt("Cash_Key", 9);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(dir_.string()).GetInt("Cash_Key"), 9);
        EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt"), c.text);
    }

    // A second bad file does not replace the first one set aside.
    WriteFile(file_, "second bad file");
    PreferenceStore again(dir_.string());
    // The last case of the loop left prefs.json.corrupt in place. The first copy has no number, so
    // the second one gets 2.
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt.2"), "second bad file");
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json.corrupt"));
}

TEST_F(PrefsTest, ValuesTooLargeForTheFileAreNotSaved) {
    PreferenceStore store(dir_.string());
    store.SetInt("Cash_Key", 500);
    ASSERT_TRUE(store.Save());
    // 1100000 characters exceed the 1048576 bytes the loader accepts. If this were written, the
    // next start would set the whole file aside and Cash_Key would be lost with it.
    store.SetString("huge", std::string(1'100'000, 'h'));
    log_.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log_.Contains("more than a preferences file may hold", LogLevel::Error));
    EXPECT_TRUE(store.dirty());
    PreferenceStore reread(dir_.string());
    EXPECT_EQ(reread.GetInt("Cash_Key"), 500) << "the old file stays whole and readable";
    EXPECT_FALSE(reread.HasKey("huge"));

    // Removing the oversized value brings the store back under the limit, and the pending changes
    // can be saved.
    store.DeleteKey("huge");
    EXPECT_TRUE(store.Save());
}

TEST_F(PrefsTest, TempFilesOfInterruptedSavesAreRemovedAtStart) {
    fs::create_directories(dir_);
    WriteFile(file_, R"({"version":1,"values":{"Cash_Key":{"t":"int","v":7}}})");
    for (const char* name : {"prefs.json.tmp.Ab12Cd", "prefs.json.tmp.zzzzzz", "prefs.json.tmp.000001"})
        WriteFile(dir_ / name, std::string(200'000, '{'));
    // A file whose name does not match the temporary pattern must survive the sweep.
    WriteFile(dir_ / "notes.txt", "mine");
    log_.Clear();

    PreferenceStore store(dir_.string());
    EXPECT_EQ(store.GetInt("Cash_Key"), 7);
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"notes.txt", "prefs.json"}));
    EXPECT_TRUE(log_.Contains("Removed 3 unfinished preference saves", LogLevel::Info));
}

TEST_F(PrefsTest, SetAsideFilesAreNeverOverwrittenAndOnlyTheNewestAreKept) {
    fs::create_directories(dir_);
    // What 99 earlier bad starts left behind.
    WriteFile(dir_ / "prefs.json.corrupt", "bad 1");
    // Starts at 2 because the first copy carries no number.
    for (int n = 2; n <= 99; ++n) WriteFile(dir_ / ("prefs.json.corrupt." + std::to_string(n)), "bad " + std::to_string(n));
    WriteFile(file_, "bad 100");
    log_.Clear();

    PreferenceStore store(dir_.string());
    EXPECT_EQ(store.size(), 0);
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt.99"), "bad 99");
    // Takes the number after the highest one present, so no earlier copy is overwritten.
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt.100"), "bad 100");
    EXPECT_TRUE(log_.Contains("Kept the unreadable preferences file as", LogLevel::Warning));
    // With the new one there are 100 copies and the five highest, 96 to 100, stay. The 95 removed
    // are the one without a number and 2 to 95.
    EXPECT_TRUE(log_.Contains("Removed 95 older unreadable preferences files", LogLevel::Warning));
    // FilesInFolder sorts as text, so 100 comes before 96.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"prefs.json.corrupt.100", "prefs.json.corrupt.96",
                                                         "prefs.json.corrupt.97", "prefs.json.corrupt.98",
                                                         "prefs.json.corrupt.99"}));

    WriteFile(file_, "bad 101");
    PreferenceStore again(dir_.string());
    // The low numbers are free again by now, but reusing one would make the newest copy look like
    // the oldest. The new copy becomes 101 and pushes out 96.
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.corrupt.101"), "bad 101");
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.corrupt.96"));
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json.corrupt.97"));
}

TEST_F(PrefsTest, InvalidUtf8IsRefusedAndChangesNothing) {
    PreferenceStore store(dir_.string());
    store.SetString("k", "kept");
    ASSERT_TRUE(store.Save());
    // The key ends in a lead byte whose continuation byte is absent. Keys are checked as well as
    // values.
    store.SetInt(std::string("bad\xc3", 4), 1);
    store.SetString("k", "\xed\xa0\x80");  // an encoded surrogate
    store.SetString("k", "\xc0\xaf");      // an overlong '/'
    EXPECT_EQ(log_.Count("not valid UTF-8"), 3);
    // A refused set must not count as a change, so the store still matches its file.
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.size(), 1);
    EXPECT_EQ(store.GetString("k"), "kept");
}

TEST_F(PrefsTest, LifecycleMomentsSave) {
    // Only the moments after which the game may not run again write the file: losing focus,
    // pausing and quitting. Gaining focus and resuming must not.
    const struct {
        const char* name;
        std::function<void(PreferenceStore&)> moment;
        bool saves;
    } cases[] = {
        {"focus gained", [](PreferenceStore& s) { s.OnApplicationFocus(true); }, false},
        {"focus lost", [](PreferenceStore& s) { s.OnApplicationFocus(false); }, true},
        {"resumed", [](PreferenceStore& s) { s.OnApplicationPause(false); }, false},
        {"paused", [](PreferenceStore& s) { s.OnApplicationPause(true); }, true},
        {"quit", [](PreferenceStore& s) { s.OnApplicationQuit(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        PreferenceStore store(dir_.string());
        store.SetFloat("SFXVolume", 0.25f);
        c.moment(store);
        EXPECT_EQ(store.dirty(), !c.saves);
        // Reads through a second store while the first is still alive, so the value can only have
        // come from the save made by the moment itself.
        EXPECT_EQ(PreferenceStore(dir_.string()).GetFloat("SFXVolume", -1.0f), c.saves ? 0.25f : -1.0f);
    }
}

TEST(PreferenceStore, DefaultDirectoryFollowsTheDataHomeRules) {
    // Copies the text, since a later setenv may invalidate the pointer from getenv. The optional
    // keeps an unset variable apart from an empty one, so each can be restored as it was.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto oldData = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");
    // A data home that is unset, empty or relative falls back to .local/share under the home
    // folder. Slashes in the game name become underscores, so "../../etc" turns into the single
    // folder ".._.._etc" under /data, and an empty name becomes "game".
    const struct {
        const char* dataHome;  // nullptr: unset
        const char* home;
        const char* game;
        const char* want;
    } cases[] = {
        {"/data", "/home/rider", "RiderGame", "/data/RiderGame/"},
        {"relative/data", "/home/rider", "RiderGame", "/home/rider/.local/share/RiderGame/"},
        {"", "/home/rider", "RiderGame", "/home/rider/.local/share/RiderGame/"},
        {nullptr, "/home/rider", "RiderGame", "/home/rider/.local/share/RiderGame/"},
        {"/data", "/home/rider", "../../etc", "/data/.._.._etc/"},
        {"/data", "/home/rider", "", "/data/game/"},
    };
    for (const auto& c : cases) {
        if (c.dataHome) {
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(PreferenceStore::DefaultDirectory(c.game), c.want);
    }
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    // The environment is shared by the whole process, so later tests would otherwise see the last
    // case's values.
    restore("XDG_DATA_HOME", oldData);
    restore("HOME", oldHome);
}

TEST(PreferenceStore, GlobalAccessorFallsBackToAnInMemoryStore) {
    Prefs().SetInt("early", 3);  // before any store is installed: must not crash
    EXPECT_TRUE(Prefs().inMemory());
    // Saving succeeds although there is no file behind this store.
    EXPECT_TRUE(Prefs().Save());

    PreferenceStore installed = PreferenceStore::InMemory();
    // Prefs() hands back this very object, not a copy, so it must outlive its installation. It is
    // uninstalled below before it goes out of scope.
    SetPrefs(&installed);
    EXPECT_EQ(&Prefs(), &installed);
    EXPECT_FALSE(Prefs().HasKey("early"));
    SetPrefs(nullptr);
    // The fallback kept its value while another store was installed.
    EXPECT_EQ(Prefs().GetInt("early"), 3);
    // The fallback is not tied to this test, so its key is cleared for whatever runs next.
    Prefs().DeleteAll();
}

}  // namespace
}  // namespace engine
