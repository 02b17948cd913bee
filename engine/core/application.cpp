/*
 * Answers questions about the machine and the running program, and carries focus, pause and quit
 * events to listeners. Each machine fact is a replaceable function in one shared ApplicationState:
 * a getter hands it to Ask, which calls it if set and otherwise reads /proc, /sys or the C
 * library. The Set functions for these facts work by storing a function that returns a fixed
 * value. Links are checked first and then go to the installed opener or to xdg-open. The quit flag
 * is atomic and kept apart from the shared state, which has no lock.
 */
#include "engine/core/application.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"

// Handed to the spawned opener so that it inherits this process's environment.
extern char** environ;

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// Reading the machine

std::optional<std::string> ReadText(const std::string& path) {
    // The "e" flag closes the file on exec, so a link opener started meanwhile does not inherit
    // it.
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) return std::nullopt;
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    // /proc files report size 0, so read to the end; cap it in case the path is something huge.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < (1u << 20)) text.append(buffer, n);
    std::fclose(file);
    return text;
}

// Also strips NUL, because device tree strings such as the board model end with one. The result is
// a view into the caller's text.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A missing file and a blank one both give an empty string, so callers need a single test for "no
// answer".
std::string ReadTrimmed(const std::string& path) {
    const auto text = ReadText(path);
    return text ? std::string(Trim(*text)) : std::string();
}

// The value of the first "name : value" (or "name=value") line, trimmed.
std::optional<std::string_view> FindField(std::string_view text, std::string_view name, char separator) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // Skips the newline too. The min covers a last line without one, where end + 1 would lie
        // past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t split = line.find(separator);
        // Splits at the first separator only, so the value may contain more of them. Names must
        // match exactly, including case. The returned view points into text, which the caller has
        // to keep alive.
        if (split != std::string_view::npos && Trim(line.substr(0, split)) == name) return Trim(line.substr(split + 1));
    }
    return std::nullopt;
}

template <typename T>
std::optional<T> LeadingNumber(std::string_view text) {
    // from_chars stops at the first character that does not fit, so "16384000 kB" gives 16384000.
    // It skips no leading blanks and fails on empty or out-of-range text, which is why callers
    // pass trimmed fields.
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

std::string MachineName() {
    utsname names{};
    // The machine field is the hardware name, such as x86_64. It is the last resort for both the
    // processor type and the device model.
    if (::uname(&names) != 0) return "unknown";
    return names.machine;
}

int ReadSystemMemoryMB(const std::string& root) {
    if (const auto meminfo = ReadText(root + "/proc/meminfo")) {
        if (const auto field = FindField(*meminfo, "MemTotal", ':')) {
            if (const auto kilobytes = LeadingNumber<long long>(*field)) {
                // MemTotal is in kilobytes: 16384000 becomes 16000 MB. The clamp keeps the result
                // within int.
                return static_cast<int>(std::clamp<long long>(*kilobytes / 1024, 0, 1ll << 30));
            }
        }
    }
    if (!root.empty()) return 0;  // a fake tree without the file: do not mix in this machine
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so the byte count is formed in 64 bits even where long is 32.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// Tries the names in order of preference over the whole file, not in the order of its lines. Case
// matters: x86 also has "processor" lines that hold just a core index, and "Processor" does not
// match those.
std::string ReadProcessorType(const std::string& root) {
    if (const auto cpuinfo = ReadText(root + "/proc/cpuinfo")) {
        // x86 names the model; ARM kernels name the board or the core instead.
        for (const char* name : {"model name", "Hardware", "Processor", "cpu model"}) {
            const auto field = FindField(*cpuinfo, name, ':');
            if (field && !field->empty()) return std::string(*field);
        }
    }
    return MachineName();
}

// Tries the firmware's product name first, then the device tree's board name, then the bare
// architecture, as in "x86_64 computer".
std::string ReadDeviceModel(const std::string& root) {
    const std::string product = ReadTrimmed(root + "/sys/class/dmi/id/product_name");
    if (!product.empty()) {
        const std::string vendor = ReadTrimmed(root + "/sys/class/dmi/id/sys_vendor");
        // The maker is added only when the product name does not already contain it, so it is not
        // shown twice.
        if (vendor.empty() || product.find(vendor) != std::string::npos) return product;
        return product + " (" + vendor + ")";
    }
    const std::string board = ReadTrimmed(root + "/sys/firmware/devicetree/base/model");
    if (!board.empty()) return board;
    return MachineName() + " computer";
}

// Builds "kernel release (distribution)". The kernel part comes from uname even when root points
// at another tree; only the distribution name is read below root.
std::string ReadOperatingSystem(const std::string& root) {
    std::string name = "Linux";
    utsname names{};
    if (::uname(&names) == 0) name = std::string(names.sysname) + " " + names.release;
    if (const auto release = ReadText(root + "/etc/os-release")) {
        if (auto pretty = FindField(*release, "PRETTY_NAME", '=')) {
            // os-release values may be quoted like shell strings. One matching outer pair is
            // removed, and the length test keeps a lone quote from counting as both ends.
            if (pretty->size() >= 2 && pretty->front() == '"' && pretty->back() == '"') {
                pretty = pretty->substr(1, pretty->size() - 2);
            }
            if (!pretty->empty()) name += Log::Str(" (", *pretty, ")");
        }
    }
    return name;
}

// The first system battery (peripherals such as a wireless mouse have scope "Device").
std::optional<std::filesystem::path> FindBattery(const std::string& root) {
    std::error_code ec;
    std::vector<std::filesystem::path> supplies;
    for (std::filesystem::directory_iterator it(root + "/sys/class/power_supply", ec), end; !ec && it != end;
         it.increment(ec)) {
        supplies.push_back(it->path());
    }
    // Directory order is unspecified, so sorting makes the same battery win each time: BAT0 before
    // BAT1.
    std::sort(supplies.begin(), supplies.end());
    for (const auto& supply : supplies) {
        // A supply without a scope file reads as an empty string and so still counts as a system
        // battery.
        if (ReadTrimmed(supply / "type") == "Battery" && ReadTrimmed(supply / "scope") != "Device") return supply;
    }
    return std::nullopt;
}

// Returns 0 to 1, or -1 when there is no battery or no readable charge. A capacity of 87 gives
// 0.87, and values outside 0 to 100 are clamped first.
float ReadBatteryLevel(const std::string& root) {
    const auto battery = FindBattery(root);
    if (!battery) return -1.0f;
    const auto percent = LeadingNumber<int>(ReadTrimmed(*battery / "capacity"));
    if (!percent) return -1.0f;
    return static_cast<float>(std::clamp(*percent, 0, 100)) / 100.0f;
}

BatteryStatus ReadBatteryStatus(const std::string& root) {
    const auto battery = FindBattery(root);
    if (!battery) return BatteryStatus::Unknown;
    // These are the kernel's own words and must match exactly. Anything else, including an
    // unreadable file, is Unknown.
    const std::string status = ReadTrimmed(*battery / "status");
    if (status == "Charging") return BatteryStatus::Charging;
    if (status == "Discharging") return BatteryStatus::Discharging;
    if (status == "Not charging") return BatteryStatus::NotCharging;
    if (status == "Full") return BatteryStatus::Full;
    return BatteryStatus::Unknown;
}

double ReadUsedMemoryMB(const std::string& root) {
    const auto statm = ReadText(root + "/proc/self/statm");
    if (!statm) return 0.0;
    const std::size_t gap = statm->find(' ');  // "size resident shared ..."
    if (gap == std::string::npos) return 0.0;
    // The second number is the resident set in pages: 25600 pages of 4096 bytes are 100 MB.
    const auto pages = LeadingNumber<long long>(std::string_view(*statm).substr(gap + 1));
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (!pages || pageSize <= 0) return 0.0;
    return static_cast<double>(*pages) * static_cast<double>(pageSize) / (1024.0 * 1024.0);
}

std::int64_t HeapInUseBytes() {
    const struct mallinfo2 info = ::mallinfo2();
    // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both
    // are needed for the total.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

std::int64_t HeapReservedBytes() {
    const struct mallinfo2 info = ::mallinfo2();
    // The same directly mapped blocks are added here, so this figure and the one in use can be
    // compared. The arena part also includes free space that malloc holds on to.
    return static_cast<std::int64_t>(info.arena + info.hblkhd);
}

int ReadProcessorCount() {
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf reports failure as -1; one processor is the lowest answer given.
    return count > 0 ? static_cast<int>(count) : 1;
}

// ---------------------------------------------------------------------------------------------
// Opening links

// Children are reaped on later calls rather than waited for, so the browser start never
// blocks a frame and no zombie outlives the next link.
bool SpawnSystemOpener(const std::string& url) {
    // The mutex guards the child list, which outlives each call and may be reached from several
    // threads.
    static std::mutex mutex;
    static std::vector<pid_t> children;
    std::lock_guard lock(mutex);
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        // Zero means the child is still running and stays listed. A pid means it was just reaped
        // and -1 that it can no longer be waited for; either way the entry goes.
        return ::waitpid(child, &status, WNOHANG) != 0;
    });

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets an empty standard input, so it cannot take input meant for this process.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-open";
    // argv wants writable character pointers, hence a local copy of the link. It goes over as a
    // single argument with no shell in between, so its characters are not interpreted as shell
    // syntax.
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    // Looks the program up in PATH. The error comes back as the return value, not in errno, so
    // strerror gets it directly.
    const int error = ::posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning(Log::Str("Could not open link: ", url, " (xdg-open: ", std::strerror(error), ")"));
        return false;
    }
    children.push_back(child);
    // True means the opener was started, not that it managed to show the link.
    return true;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// For log lines: ASCII controls and the UTF-8 encoded C1 controls (0xC2 0x80..0x9F) removed.
std::string WithoutControlCharacters(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                ++i;
                continue;
            }
        }
        if (!IsControl(c)) clean += text[i];
    }
    return clean;
}

// Stripping only ever shortens the text, so an equal length means nothing was removed. Sharing
// that function keeps the link check and the log cleanup agreed on what a control character is.
bool HasControlCharacters(std::string_view text) { return WithoutControlCharacters(text).size() != text.size(); }

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// True for empty text, which lets a link without a port pass.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

WallTime MachineUtcNow() { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

// Minutes east of UTC at the moment t, not now, so summer time follows the date asked about. An
// offset of 19800 seconds gives 330.
int MachineUtcOffsetMinutes(WallTime t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

// ---------------------------------------------------------------------------------------------
// State

template <typename Listener>
using ListenerList = std::vector<std::pair<int, Listener>>;

// Everything ResetForTests puts back by assigning a fresh value. A field added here needs a
// default that suits a fresh start.
struct ApplicationState {
    ApplicationServices services;
    // -1 stands for no target; SetTargetFrameRate turns every other non-positive value into it.
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool focused = true;
    std::string graphicsDeviceName = "None";
    ListenerList<std::function<void(bool)>> focusListeners;
    ListenerList<std::function<void(bool)>> pauseListeners;
    ListenerList<std::function<void()>> quitListeners;
};

ApplicationState& State() {
    // Built on first use, so code that runs during static initialisation elsewhere can already
    // call Application.
    static ApplicationState state;
    return state;
}

std::atomic<bool> g_quitRequested{false};
int g_nextListenerId = 1;  // never reset, so a stale id cannot remove a newer listener

// A pinned answer when there is one (a provider that throws counts as none), else the machine's.
template <typename T, typename Machine>
T Ask(const std::function<T()>& provider, Machine&& machine) {
    if (provider) {
        try {
            return provider();
        } catch (...) {
            Log::Error("An application service override failed; asking the machine instead");
        }
    }
    return machine();
}

template <typename Listener>
int AddListener(ListenerList<Listener>& list, Listener listener) {
    // An empty function would throw when called, so it is refused. Ids start at 1, which leaves 0
    // free to mean "not added".
    if (!listener) return 0;
    const int id = g_nextListenerId++;
    list.emplace_back(id, std::move(listener));
    return id;
}

template <typename Listener>
void RemoveListener(ListenerList<Listener>& list, int id) {
    // An unknown id, including 0, matches nothing and is harmless.
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

template <typename Listener, typename... Args>
void CallListeners(ListenerList<Listener>& list, Args... args) {
    // Calling from a copy also means that a listener added during the pass first hears the next
    // event.
    const ListenerList<Listener> snapshot = list;  // listeners may add or remove listeners
    for (const auto& [id, listener] : snapshot) {
        // The copy may hold listeners that an earlier one has just removed. Checking the live list
        // by id keeps those from being called after their removal, when what they refer to may be
        // gone.
        const bool stillThere =
            std::any_of(list.begin(), list.end(), [id = id](const auto& e) { return e.first == id; });
        if (stillThere) listener(args...);
    }
}

}  // namespace

const char* BatteryStatusName(BatteryStatus status) {
    switch (status) {
        case BatteryStatus::Unknown: return "Unknown";
        case BatteryStatus::Charging: return "Charging";
        case BatteryStatus::Discharging: return "Discharging";
        case BatteryStatus::NotCharging: return "NotCharging";
        case BatteryStatus::Full: return "Full";
    }
    // Reached only by a value outside the enum, for instance one cast from an integer.
    return "Unknown";
}

// Builds the full set of machine-backed services. rootDir is put in front of the /proc, /sys and
// /etc paths, so a directory with copies of those files can stand in for the machine; an empty
// string reads the real one. The opener, processor count, heap figures and clock do not use it.
ApplicationServices ApplicationServices::System(std::string rootDir) {
    ApplicationServices s;
    s.openUrl = SpawnSystemOpener;
    // A fixed answer: no network is probed. The getter falls back to the same value when no
    // service is set.
    s.internetReachability = [] { return NetworkReachability::ReachableViaLocalAreaNetwork; };
    // Each lambda keeps its own copy of rootDir, because the services outlive this call.
    s.systemMemorySize = [rootDir] { return ReadSystemMemoryMB(rootDir); };
    s.deviceModel = [rootDir] { return ReadDeviceModel(rootDir); };
    s.operatingSystem = [rootDir] { return ReadOperatingSystem(rootDir); };
    s.processorType = [rootDir] { return ReadProcessorType(rootDir); };
    s.processorCount = ReadProcessorCount;
    s.batteryLevel = [rootDir] { return ReadBatteryLevel(rootDir); };
    s.batteryStatus = [rootDir] { return ReadBatteryStatus(rootDir); };
    s.usedMemoryMB = [rootDir] { return ReadUsedMemoryMB(rootDir); };
    s.allocatedMemoryBytes = HeapInUseBytes;
    s.reservedMemoryBytes = HeapReservedBytes;
    s.utcNow = MachineUtcNow;
    s.utcOffsetMinutes = MachineUtcOffsetMinutes;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Switches

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

// Only raises the flag. Quit listeners run when NotifyQuit is called, which is a separate step.
void Application::Quit() { g_quitRequested.store(true); }
bool Application::quitRequested() { return g_quitRequested.load(); }

int Application::sleepTimeout() { return State().sleepTimeout; }

void Application::SetSleepTimeout(int seconds) {
    // Zero and negative values are refused, apart from the two named constants. A refused call
    // leaves the earlier setting in place.
    if (seconds <= 0 && seconds != SleepTimeout::NeverSleep && seconds != SleepTimeout::SystemSetting) {
        Log::Warning(Log::Str("Refused screen sleep timeout ", seconds));
        return;
    }
    State().sleepTimeout = seconds;
}

std::string Application::graphicsDeviceName() { return State().graphicsDeviceName; }
void Application::SetGraphicsDeviceName(std::string name) { State().graphicsDeviceName = std::move(name); }

// ---------------------------------------------------------------------------------------------
// Links

bool Application::IsOpenableUrl(std::string_view url) {
    // Spaces and control characters are refused anywhere in the link, before any part of it is
    // taken apart.
    if (HasControlCharacters(url) || url.find(' ') != std::string_view::npos) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    // The authority ends at the first slash, question mark or hash, or with the text:
    // "user@host:8080/a" leaves "user@host:8080". With none of these find_first_of returns npos,
    // which min turns into the full length.
    std::string_view authority = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    // The host follows the last @, so login details, which may hold a colon, are dropped before
    // the port is looked for.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 host contains colons itself, so the port colon is only accepted directly after the
    // closing bracket. Any other text there refuses the link.
    if (!authority.empty() && authority.front() == '[') {  // [IPv6]
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        if (!after.empty()) port = after.substr(1);
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon. A second one ends up in the port and fails the digit test, so
        // an IPv6 host without brackets is refused.
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    // "host" and "host:" both pass because an empty port counts as all digits; ":80" fails for
    // lack of a host. The port's range is not checked.
    return !host.empty() && AllDigits(port);
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // The refused text may hold line breaks or escape codes, so it is stripped before it goes
        // into the log.
        Log::Warning("Refused to open link: " + WithoutControlCharacters(url));
        return false;
    }
    // A copy: the opener may replace the services while it runs.
    const auto opener = State().services.openUrl;
    // A string_view need not end in NUL and openers take a std::string, so the link is copied once
    // for either path.
    const std::string link(url);
    if (opener) {
        try {
            // The installed opener's answer is final: false or an exception does not fall through
            // to the system opener.
            return opener(link);
        } catch (...) {
            Log::Error("The link opener failed");
            return false;
        }
    }
    return SpawnSystemOpener(link);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    // An empty function removes the override, and OpenURL goes back to the system opener.
    State().services.openUrl = std::move(opener);
}

// ---------------------------------------------------------------------------------------------
// Device facts

NetworkReachability Application::internetReachability() {
    return Ask(State().services.internetReachability, [] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    // Pins the answer by replacing the service itself, so a later SetServices discards it. The
    // other setters of device facts work the same way.
    State().services.internetReachability = [reachability] { return reachability; };
}

int Application::systemMemorySize() {
    return Ask(State().services.systemMemorySize, [] { return ReadSystemMemoryMB(""); });
}
void Application::SetSystemMemorySize(int megabytes) {
    // Negative sizes become 0, which is also what the machine reader returns when it cannot tell.
    State().services.systemMemorySize = [value = std::max(0, megabytes)] { return value; };
}

std::string Application::deviceModel() {
    return Ask(State().services.deviceModel, [] { return ReadDeviceModel(""); });
}
void Application::SetDeviceModel(std::string model) {
    State().services.deviceModel = [value = std::move(model)] { return value; };
}

std::string Application::operatingSystem() {
    return Ask(State().services.operatingSystem, [] { return ReadOperatingSystem(""); });
}
void Application::SetOperatingSystem(std::string name) {
    State().services.operatingSystem = [value = std::move(name)] { return value; };
}

std::string Application::processorType() {
    return Ask(State().services.processorType, [] { return ReadProcessorType(""); });
}
void Application::SetProcessorType(std::string name) {
    State().services.processorType = [value = std::move(name)] { return value; };
}

// The floor is applied here as well as in the setter, because a function installed through
// SetServices may return anything.
int Application::processorCount() { return std::max(1, Ask(State().services.processorCount, ReadProcessorCount)); }
void Application::SetProcessorCount(int count) {
    State().services.processorCount = [value = std::max(1, count)] { return value; };
}

float Application::batteryLevel() {
    return Ask(State().services.batteryLevel, [] { return ReadBatteryLevel(""); });
}
void Application::SetBatteryLevel(float level) {
    // Anything below 0 (or not a number) is the "unknown" answer.
    const float value = std::isnan(level) || level < 0.0f ? -1.0f : std::min(level, 1.0f);
    State().services.batteryLevel = [value] { return value; };
}

BatteryStatus Application::batteryStatus() {
    return Ask(State().services.batteryStatus, [] { return ReadBatteryStatus(""); });
}
void Application::SetBatteryStatus(BatteryStatus status) {
    State().services.batteryStatus = [status] { return status; };
}

double Application::usedMemoryMB() {
    return Ask(State().services.usedMemoryMB, [] { return ReadUsedMemoryMB(""); });
}
std::int64_t Application::allocatedMemoryBytes() { return Ask(State().services.allocatedMemoryBytes, HeapInUseBytes); }
std::int64_t Application::reservedMemoryBytes() { return Ask(State().services.reservedMemoryBytes, HeapReservedBytes); }

// Replaces the whole set, pinned values included. Members left empty make their getters ask the
// machine.
void Application::SetServices(ApplicationServices services) { State().services = std::move(services); }
// A reference to the live set, not a snapshot: later setters show through it. Copy it to restore
// it afterwards.
const ApplicationServices& Application::services() { return State().services; }

// ---------------------------------------------------------------------------------------------
// Lifecycle

bool Application::isFocused() { return State().focused; }

// Returns the id that RemoveFocusListener needs, or 0 if the function was empty. All three kinds
// of listener draw ids from one counter, but each Remove function searches only its own list.
int Application::AddFocusListener(std::function<void(bool)> listener) {
    return AddListener(State().focusListeners, std::move(listener));
}
void Application::RemoveFocusListener(int id) { RemoveListener(State().focusListeners, id); }
int Application::AddPauseListener(std::function<void(bool)> listener) {
    return AddListener(State().pauseListeners, std::move(listener));
}
void Application::RemovePauseListener(int id) { RemoveListener(State().pauseListeners, id); }
int Application::AddQuitListener(std::function<void()> listener) {
    return AddListener(State().quitListeners, std::move(listener));
}
void Application::RemoveQuitListener(int id) { RemoveListener(State().quitListeners, id); }

void Application::NotifyFocus(bool hasFocus) {
    // Stored before the calls, so a listener that asks isFocused() gets the new value. Listeners
    // are told on every call, even when the focus has not changed.
    State().focused = hasFocus;
    CallListeners(State().focusListeners, hasFocus);
}

// Unlike focus, the paused state is not stored, so a listener added later cannot ask for it.
void Application::NotifyPause(bool paused) { CallListeners(State().pauseListeners, paused); }
void Application::NotifyQuit() { CallListeners(State().quitListeners); }

WallTime Application::utcNow() { return Ask(State().services.utcNow, MachineUtcNow); }

CalendarTime Application::utcDateTime() { return ToCalendar(utcNow()); }

CalendarTime Application::localNow() {
    // The time is read once and used for both the offset and the conversion. Two readings could
    // fall on either side of a clock change.
    const WallTime now = utcNow();
    const auto& offset = State().services.utcOffsetMinutes;
    int minutes = 0;
    try {
        // Ask only handles functions without arguments, and this one needs the time, so the same
        // fallback is written out here: the machine answers when no function is set or when it
        // throws.
        minutes = offset ? offset(now) : MachineUtcOffsetMinutes(now);
    } catch (...) {
        minutes = MachineUtcOffsetMinutes(now);
    }
    return ToCalendar(now, minutes);
}

void Application::SetClock(std::function<WallTime()> now, std::function<int(WallTime)> utcOffsetMinutes) {
    // Both halves are replaced together. An empty function hands that half back to the machine
    // clock, so the time can be pinned while the offset stays local, or the other way round.
    State().services.utcNow = std::move(now);
    State().services.utcOffsetMinutes = std::move(utcOffsetMinutes);
}

void Application::ResetForTests() {
    // Drops listeners, pinned answers and switches in one step. The listener id counter lives
    // outside this struct and keeps counting.
    State() = ApplicationState{};
    // The flag is not part of ApplicationState, so it has to be cleared separately.
    g_quitRequested.store(false);
}

}  // namespace engine
