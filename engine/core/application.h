#pragma once
// Application services: the run-time switches the game flips (frame-rate target, quit, screen
// sleep), the device facts it asks about (memory, processor, battery, network), opening links
// in the system browser, and the focus / pause / quit moments the main loop reports.
//
// Every query works without any set-up and never throws. Every device fact can be pinned by a
// setter (or a whole ApplicationServices record) so tests and the headless build see fixed
// values; ResetForTests puts everything back. Main thread only, except Quit/quitRequested,
// which may be called from any thread (a signal handler included).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/wall_clock.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
const char* BatteryStatusName(BatteryStatus status);  // "Unknown", "Charging", ..., "Full"

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// Where device facts come from. A member left empty means "ask this machine".
struct ApplicationServices {
    std::function<bool(const std::string& url)> openUrl;  // only ever given accepted links
    std::function<NetworkReachability()> internetReachability;
    std::function<int()> systemMemorySize;  // MB
    std::function<std::string()> deviceModel;
    std::function<std::string()> operatingSystem;
    std::function<std::string()> processorType;
    std::function<int()> processorCount;
    std::function<float()> batteryLevel;  // 0..1, -1 when unknown
    std::function<BatteryStatus()> batteryStatus;
    std::function<double()> usedMemoryMB;                // resident set of this process
    std::function<std::int64_t()> allocatedMemoryBytes;  // heap in use
    std::function<std::int64_t()> reservedMemoryBytes;   // heap obtained from the system
    std::function<WallTime()> utcNow;                    // the wall clock
    std::function<int(WallTime)> utcOffsetMinutes;       // the local zone's offset at a moment

    // The machine's own answers, with /proc, /sys and /etc read below `rootDir` ("" is the real
    // root), so a test can point it at a fake tree. The opener starts `xdg-open <url>` without
    // a shell and does not wait for it.
    static ApplicationServices System(std::string rootDir = "");
};

class Application {
public:
    Application() = delete;

    // -1 (the default) is unlimited; any value <= 0 means unlimited and reads back as -1.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool quitRequested();

    // Opens an http:// or https:// link (scheme in any case) with a host and no whitespace or
    // control characters in the system browser. Anything else is refused with the warning
    // "Refused to open link: <url>" (control characters removed). Returns whether it was opened.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // Replaces the system opener (an empty function restores it). Tests install a recorder.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // Defaults to ReachableViaLocalAreaNetwork: the ad and remote-configuration stand-ins work
    // offline, so the game behaves as on a connected phone unless a test says otherwise.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static int systemMemorySize();  // MB, from MemTotal of /proc/meminfo
    static void SetSystemMemorySize(int megabytes);
    static std::string deviceModel();
    static void SetDeviceModel(std::string model);
    static std::string operatingSystem();
    static void SetOperatingSystem(std::string name);
    static std::string processorType();
    static void SetProcessorType(std::string name);
    static int processorCount();
    static void SetProcessorCount(int count);
    static float batteryLevel();
    static void SetBatteryLevel(float level);
    static BatteryStatus batteryStatus();
    static void SetBatteryStatus(BatteryStatus status);

    // Memory statistics for debug overlays.
    static double usedMemoryMB();
    static std::int64_t allocatedMemoryBytes();
    static std::int64_t reservedMemoryBytes();

    // Set by the renderer once it has a context; "None" in headless runs.
    static std::string graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);

    // Seconds before the screen dims, or SleepTimeout::NeverSleep / SystemSetting (the default).
    // Zero and other negative values are refused with a warning.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);

    // The wall clock (wall_clock.h): now in UTC, and now in calendar parts in UTC or in the
    // device's zone. Tests pin it with a FakeClock, or with SetClock (empty functions restore
    // the machine's clock and zone).
    static WallTime utcNow();
    static CalendarTime utcDateTime();
    static CalendarTime localNow();
    static void SetClock(std::function<WallTime()> utcNow, std::function<int(WallTime)> utcOffsetMinutes = {});

    static void SetServices(ApplicationServices services);
    static const ApplicationServices& services();

    // Lifecycle moments, reported by the main loop. Listeners run in the order they were
    // added; one removed by an earlier listener of the same notification is not called.
    static bool isFocused();  // true until the first NotifyFocus(false)
    static int AddFocusListener(std::function<void(bool hasFocus)> listener);
    static void RemoveFocusListener(int id);
    static int AddPauseListener(std::function<void(bool paused)> listener);
    static void RemovePauseListener(int id);
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveQuitListener(int id);
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);
    static void NotifyQuit();

    // Restores every override, setting and listener list to the start-up state.
    static void ResetForTests();
};

}  // namespace engine
