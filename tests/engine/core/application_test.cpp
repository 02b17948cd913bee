#include "engine/core/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Creates the parent directories first, so a test can lay out a deep tree such as
// sys/class/power_supply/BAT0 one file at a time.
void WriteFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Written by length rather than as a C string, so NUL bytes survive: the device tree model
    // below is 16 characters plus a NUL, and all 17 bytes must reach the file.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A file that does not exist reads as an empty string, so a missing record shows up as a failed
// comparison instead of an exception.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ApplicationTest : public testing::Test {
protected:
    // The echo setting is saved before it is switched off, because TearDown puts that saved value
    // back for whatever runs next in the process.
    void SetUp() override {
        Application::ResetForTests();
        echo_ = Log::Echo();
        Log::SetEcho(false);
    }
    // The reset also drops listeners, which matters because the tests register lambdas that refer
    // to their own locals; those are gone once the test body has returned.
    void TearDown() override {
        Log::SetEcho(echo_);
        Application::ResetForTests();
        if (!tempDir_.empty()) fs::remove_all(tempDir_);
    }
    // Made on first use, so tests that need no files leave nothing on disk. mkdtemp replaces the
    // X's in place, which is why the pattern is a mutable string and becomes the final path. If it
    // fails, tempDir_ stays empty and TearDown has nothing to remove.
    const fs::path& TempDir() {
        if (tempDir_.empty()) {
            std::string pattern = (fs::temp_directory_path() / "app-test-XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) tempDir_ = pattern;
        }
        return tempDir_;
    }

    LogCapture log_;
    bool echo_ = true;
    fs::path tempDir_;
};

TEST_F(ApplicationTest, OnlyWebLinksWithAHostReachTheOpener) {
    std::vector<std::string> opened;
    // Records the link instead of launching anything, so a row can check both whether the opener
    // was reached and the exact text it received.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The logged text is the link with its control characters removed: an escape sequence keeps
    // only its printable "[2J", and the two bytes c2 85, one control character in UTF-8, vanish
    // together. The row with an embedded NUL needs its explicit length (19 characters, the NUL and
    // an x make 21), or the string would end at the NUL and look like a valid link.
    const struct {
        std::string url;
        bool accepted;
        const char* logged;  // text after "Refused to open link: " when refused
    } cases[] = {
        {"http://example.com", true, ""},
        {"https://example.com/privacy?lang=en#top", true, ""},
        {"HTTPS://EXAMPLE.COM/RATE", true, ""},
        {"hTtP://example.com", true, ""},
        {"https://user@example.com:8443/", true, ""},
        {"http://[::1]:8080/x", true, ""},
        {"https://example.com/caf\xc3\xa9", true, ""},
        {"ftp://example.com/file", false, "ftp://example.com/file"},
        {"file:///etc/passwd", false, "file:///etc/passwd"},
        {"javascript:alert(1)", false, "javascript:alert(1)"},
        {"mailto:someone@example.com", false, "mailto:someone@example.com"},
        {"", false, ""},
        {"http://", false, "http://"},
        {"https:///path", false, "https:///path"},
        {"http://:80/", false, "http://:80/"},
        {"http://user@/", false, "http://user@/"},
        {"http://example.com:http/", false, "http://example.com:http/"},
        {"http:/example.com", false, "http:/example.com"},
        {"//example.com", false, "//example.com"},
        {" http://example.com", false, " http://example.com"},
        {"http://exa mple.com", false, "http://exa mple.com"},
        {"http://example.com/\nrm -rf ~", false, "http://example.com/rm -rf ~"},
        {"http://example.com/\r\n\x1b[2J", false, "http://example.com/[2J"},
        {"http://example.com\t", false, "http://example.com"},
        {std::string("http://example.com/\0x", 21), false, "http://example.com/x"},
        {"http://example.com/\xc2\x85", false, "http://example.com/"},
        {"; rm -rf ~", false, "; rm -rf ~"},
        {"http://example.com;rm${IFS}-rf${IFS}~", true, ""},  // harmless: never given to a shell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Both records accumulate, so they are emptied for each row; otherwise an earlier accepted
        // link or warning would be counted against this one.
        opened.clear();
        log_.Clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
        if (c.accepted) {
            // The link must arrive unchanged: an upper-case scheme is accepted but not rewritten
            // to lower case.
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
            EXPECT_TRUE(log_.entries().empty());
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(log_.entries().size(), 1u);
            EXPECT_EQ(log_.entries()[0].level, LogLevel::Warning);
            EXPECT_EQ(log_.entries()[0].text, std::string("Refused to open link: ") + c.logged);
        }
    }

    Application::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));  // the opener's answer is passed on
}

// The system opener gets the link as one argument, with no shell between: a fake xdg-open on
// PATH records exactly what it was given.
TEST_F(ApplicationTest, SystemOpenerPassesTheLinkAsOneArgument) {
    const fs::path bin = TempDir() / "bin";
    const fs::path record = TempDir() / "record";
    // The script prints its argument count and first argument to a .tmp file and then renames it.
    // The record therefore appears under its final name only when complete, and the wait below can
    // rely on mere existence.
    WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record.string() + ".tmp'\nmv '" +
                                    record.string() + ".tmp' '" + record.string() + "'\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer getenv returned. The old PATH
    // is also kept behind the fake directory, since the script itself needs to find mv.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    // Full of characters a shell would act on: a command substitution, backticks, a semicolon and
    // a pipe. Any shell in between would alter the text or split it, and the record would no
    // longer read "1|" followed by the link.
    const std::string link = "https://example.com/a?b=$(touch${IFS}pwned)&c=`id`;d|e";
    const bool opened = Application::OpenURL(link);
    // The script runs in another process and may finish after OpenURL returns, so this polls for
    // up to about ten seconds (1000 waits of 10 ms).
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));

    ::setenv("PATH", (TempDir() / "empty").c_str(), 1);  // no opener at all
    const bool openedWithout = Application::OpenURL("https://example.com");
    ::setenv("PATH", oldPath.c_str(), 1);

    EXPECT_TRUE(opened);
    EXPECT_EQ(ReadFile(record), "1|" + link);
    EXPECT_FALSE(openedWithout);
    EXPECT_TRUE(log_.Contains("Could not open link: https://example.com", LogLevel::Warning));
}

TEST_F(ApplicationTest, SettingsKeepValidValuesAndRefuseOthers) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    // Zero and every negative rate in the table read back as -1, the same value as after a reset.
    const struct {
        int set;
        int want;
    } frameRates[] = {{60, 60}, {0, -1}, {30, 30}, {-5, -1}, {-1, -1}};
    for (const auto& c : frameRates) {
        Application::SetTargetFrameRate(c.set);
        EXPECT_EQ(Application::targetFrameRate(), c.want) << c.set;
    }

    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
    // Row order matters: a refused value leaves the previous one in place, so 0 and -7 still read
    // 120 from the row before. Negative numbers are not refused as such, since the two named
    // constants are -1 and -2.
    const struct {
        int set;
        int want;
        bool refused;
    } timeouts[] = {
        {SleepTimeout::NeverSleep, -1, false},
        {120, 120, false},
        {0, 120, true},
        {-7, 120, true},
        {SleepTimeout::SystemSetting, -2, false},
    };
    for (const auto& c : timeouts) {
        log_.Clear();
        Application::SetSleepTimeout(c.set);
        EXPECT_EQ(Application::sleepTimeout(), c.want) << c.set;
        EXPECT_EQ(log_.Contains("Refused screen sleep timeout", LogLevel::Warning), c.refused) << c.set;
    }

    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());

    // Moves several settings off their defaults first, so the checks after the reset prove that it
    // really restores them.
    Application::SetTargetFrameRate(60);
    Application::SetGraphicsDeviceName("llvmpipe");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::ResetForTests();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::graphicsDeviceName(), "None");
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ApplicationTest, DeviceFactsCanBePinnedAndFallBackToTheMachine) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetSystemMemorySize(1024);
    // Out-of-range facts are clamped rather than refused: a level of 1.5 reads back as 1.0, and a
    // processor count of 0 as 1.
    Application::SetBatteryLevel(1.5f);
    Application::SetBatteryStatus(BatteryStatus::Charging);
    Application::SetProcessorCount(0);
    Application::SetDeviceModel("Test Phone");
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::systemMemorySize(), 1024);
    EXPECT_EQ(Application::batteryLevel(), 1.0f);
    EXPECT_EQ(Application::batteryStatus(), BatteryStatus::Charging);
    EXPECT_EQ(Application::processorCount(), 1);
    EXPECT_EQ(Application::deviceModel(), "Test Phone");

    // Only the memory query is overridden, and it throws. The exception must not reach the caller:
    // it is logged as an error and the real machine's figure is returned.
    ApplicationServices failing;
    failing.systemMemorySize = []() -> int { throw std::runtime_error("no memory info"); };
    Application::SetServices(failing);
    EXPECT_GT(Application::systemMemorySize(), 0);  // the machine's answer
    EXPECT_TRUE(log_.Contains("override failed", LogLevel::Error));

    // Without any set-up every query answers something usable.
    Application::ResetForTests();
    EXPECT_GT(Application::systemMemorySize(), 0);
    EXPECT_GE(Application::processorCount(), 1);
    EXPECT_FALSE(Application::deviceModel().empty());
    EXPECT_FALSE(Application::operatingSystem().empty());
    EXPECT_FALSE(Application::processorType().empty());
    // -1 means no battery reading, which is normal on a desktop or build machine, so it is
    // accepted beside the range 0 to 1.
    const float battery = Application::batteryLevel();
    EXPECT_TRUE(battery == -1.0f || (battery >= 0.0f && battery <= 1.0f)) << battery;
    EXPECT_GT(Application::usedMemoryMB(), 0.0);
    EXPECT_GE(Application::reservedMemoryBytes(), Application::allocatedMemoryBytes());  // both 0 under ASan
}

TEST_F(ApplicationTest, MachineFactsAreReadFromProcAndSys) {
    const fs::path root = TempDir() / "laptop";
    // MemTotal is deliberately not the first line, so it has to be found by name; 2097152 kB /
    // 1024 gives the 2048 expected below.
    WriteFile(root / "proc/meminfo", "MemFree:  100 kB\nMemTotal:       2097152 kB\n");
    WriteFile(root / "proc/cpuinfo",
              "processor\t: 0\nmodel name\t: Test CPU @ 2.00GHz\n\nprocessor\t: 1\nmodel name\t: Test CPU @ 2.00GHz\n");
    // The second field counts resident pages. With 4096-byte pages, 256 of them make 1 MB; the
    // check asks sysconf for the page size because it differs between machines.
    WriteFile(root / "proc/self/statm", "5000 256 10 1 0 100 0\n");
    WriteFile(root / "sys/class/dmi/id/product_name", "Model 14\n");
    WriteFile(root / "sys/class/dmi/id/sys_vendor", "Acme\n");
    WriteFile(root / "sys/class/power_supply/AC/type", "Mains\n");
    WriteFile(root / "sys/class/power_supply/AC0-mouse/type", "Battery\n");  // sorts first, but a peripheral
    WriteFile(root / "sys/class/power_supply/AC0-mouse/scope", "Device\n");
    WriteFile(root / "sys/class/power_supply/AC0-mouse/capacity", "5\n");
    WriteFile(root / "sys/class/power_supply/BAT0/type", "Battery\n");
    WriteFile(root / "sys/class/power_supply/BAT0/capacity", "57\n");
    WriteFile(root / "sys/class/power_supply/BAT0/status", "Not charging\n");
    WriteFile(root / "etc/os-release", "NAME=\"Test\"\nPRETTY_NAME=\"Test OS 1 (one)\"\n");

    const ApplicationServices laptop = ApplicationServices::System(root.string());
    EXPECT_EQ(laptop.systemMemorySize(), 2048);
    EXPECT_EQ(laptop.processorType(), "Test CPU @ 2.00GHz");
    EXPECT_EQ(laptop.deviceModel(), "Model 14 (Acme)");
    // 57 percent from BAT0; a reading taken from the mouse would have been 0.05.
    EXPECT_FLOAT_EQ(laptop.batteryLevel(), 0.57f);
    EXPECT_EQ(laptop.batteryStatus(), BatteryStatus::NotCharging);
    EXPECT_EQ(std::string(BatteryStatusName(laptop.batteryStatus())), "NotCharging");
    EXPECT_DOUBLE_EQ(laptop.usedMemoryMB(), 256.0 * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0));
    EXPECT_NE(laptop.operatingSystem().find("(Test OS 1 (one))"), std::string::npos) << laptop.operatingSystem();

    // A machine with no meminfo, DMI or power supply entries. The processor name comes from the
    // Hardware line as there is no "model name", and the model from the device tree, without its
    // trailing NUL.
    const fs::path board = TempDir() / "board";
    WriteFile(board / "proc/cpuinfo", "processor\t: 0\nBogoMIPS\t: 48.00\n\nHardware\t: Test SoC\n");
    WriteFile(board / "sys/firmware/devicetree/base/model", std::string("Test Board Rev 1\0", 17));
    const ApplicationServices phone = ApplicationServices::System(board.string());
    EXPECT_EQ(phone.processorType(), "Test SoC");
    EXPECT_EQ(phone.deviceModel(), "Test Board Rev 1");
    EXPECT_EQ(phone.systemMemorySize(), 0);  // nothing to read: no guess
    EXPECT_EQ(phone.batteryLevel(), -1.0f);
    EXPECT_EQ(phone.batteryStatus(), BatteryStatus::Unknown);
    EXPECT_EQ(phone.usedMemoryMB(), 0.0);
}

TEST_F(ApplicationTest, LifecycleListenersRunInOrderAndCanBeRemoved) {
    std::vector<std::string> calls;
    // Declared before the first listener because that lambda captures it by reference; the real id
    // is filled in only when the second listener is added.
    int second = 0;
    const int first = Application::AddFocusListener([&](bool focus) {
        calls.push_back(focus ? "a+" : "a-");
        Application::RemoveFocusListener(second);  // removed before its turn: not called
        Application::AddFocusListener([&](bool) { calls.push_back("late"); });
    });
    second = Application::AddFocusListener([&](bool) { calls.push_back("b"); });
    const int pause =
        Application::AddPauseListener([&](bool paused) { calls.push_back(paused ? "paused" : "resumed"); });
    Application::AddQuitListener([&] { calls.push_back("quit"); });
    EXPECT_TRUE(Application::isFocused());

    Application::NotifyFocus(false);
    EXPECT_FALSE(Application::isFocused());
    // The first listener ran, removed "b" and added "late", so a round honours removals at once
    // but leaves additions for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a-"}));  // "late" joined after this round began

    calls.clear();
    Application::RemoveFocusListener(first);
    Application::NotifyFocus(true);
    Application::NotifyPause(true);
    Application::RemovePauseListener(pause);
    Application::NotifyPause(false);
    Application::NotifyQuit();
    EXPECT_TRUE(Application::isFocused());
    // "late" now gets its first call, and "resumed" is absent because the pause listener was
    // removed between the two pause notices.
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "paused", "quit"}));

    // "late" and the quit listener are still registered here, so the silence that follows shows
    // that the reset dropped them.
    calls.clear();
    Application::ResetForTests();
    Application::NotifyFocus(false);
    Application::NotifyQuit();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine
