/*
 * Keeps a map of typed preferences (int, float or string) and stores it as one JSON file.
 * Constructing a store with a directory loads the file through ParseText into values_; the setters
 * go through Assign, and Save turns the map back into text with ToText and replaces the file.
 * Three flags steer this: dirty_ marks unsaved changes, matchesFile_ says the file was read or
 * written successfully, and corruptFilePending_ blocks saving until an unreadable file has been
 * moved out of the way. Prefs() gives the game the installed store, or an in-memory one when none
 * is installed.
 */
#include "engine/core/prefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr int kFileVersion = 1;
// A preference file holds a few kilobytes; anything near this is not ours, and parsing it could
// exhaust a phone's memory before it could be set aside. Saves refuse to write more than this, so
// the store never writes a file it would refuse to read.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;
// How many set-aside unreadable files are kept; older ones are removed, with a warning.
constexpr int kKeptCorruptFiles = 5;
// The file is three levels deep; a little room for a future shape, none for a bracket bomb.
constexpr std::size_t kMaxFileDepth = 8;

std::string ErrnoText(int error) { return std::strerror(error); }

// Decodes each sequence to its code point rather than only checking the byte pattern, because some
// well-formed patterns are still forbidden. E2 82 AC gives 0x2, then 0x82, then 0x20AC, and
// passes. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Ensures the continuation bytes read below exist. A lone C3 at the end has i = 0, extra =
        // 1 and size 1, so 1 >= 1 refuses it.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;  // truncated sequence
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs that
        // length. C0 AF decodes to 0x2F, below 0x80, so it is refused as overlong. The same test
        // refuses surrogates, such as ED A0 80 (0xD800), and anything past 0x10FFFF.
        constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The shortest decimal for a float, as the double the JSON writer will print, when that text
// reads back to the very same float; otherwise the float's exact double (always reads back).
double FloatForJson(float value) {
    // For 0.1f the buffer holds "0.1" and the double 0.1 is returned, so the file shows 0.1
    // instead of 0.10000000149011612. Expects a finite value; FloatEntry handles NaN and
    // infinities before calling this.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    // The largest floats print as a decimal just above FLT_MAX, which the reader rightly refuses.
    if (read.ec == std::errc() && std::fabs(shortest) <= static_cast<double>(std::numeric_limits<float>::max()) &&
        std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value)) {
        return shortest;
    }
    return static_cast<double>(value);
}

// JSON has no literal for NaN or the infinities, so they are stored as texts that ParseEntry maps
// back. The sign of a NaN and its payload are not kept.
Json FloatEntry(float value) {
    Json v;
    if (std::isnan(value)) {
        v = "nan";
    } else if (std::isinf(value)) {
        v = value > 0 ? "inf" : "-inf";
    } else {
        v = FloatForJson(value);
    }
    return Json{{"t", "float"}, {"v", std::move(v)}};
}

// Reads one stored value; nullopt when its shape or type is wrong.
std::optional<std::variant<int, float, std::string>> ParseEntry(const Json& entry) {
    // The "t" tag decides how "v" is read, because a JSON number alone does not tell an int from a
    // float. Nothing is converted across types: an "int" entry holding 3.0 is refused, while a
    // "float" entry holding 3 is accepted.
    if (!entry.is_object()) return std::nullopt;
    const auto type = entry.find("t");
    const auto value = entry.find("v");
    if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
    const std::string& t = type->get_ref<const std::string&>();
    if (t == "int") {
        // Non-negative integers parsed from text arrive as unsigned, negative ones as signed, so
        // each form needs its own range check before the cast to int.
        if (value->is_number_unsigned()) {
            const auto n = value->get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(n);
        }
        if (value->is_number_integer()) {
            const auto n = value->get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
            return static_cast<int>(n);
        }
        return std::nullopt;
    }
    if (t == "float") {
        if (value->is_number()) {
            const double d = value->get<double>();
            // Checked before narrowing, because converting a double beyond the float range to
            // float is undefined behaviour. This limit is also why FloatForJson must not emit a
            // decimal above FLT_MAX.
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
                return std::nullopt;
            }
            return static_cast<float>(d);
        }
        if (value->is_string()) {
            const std::string& s = value->get_ref<const std::string&>();
            if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
            if (s == "inf") return std::numeric_limits<float>::infinity();
            if (s == "-inf") return -std::numeric_limits<float>::infinity();
        }
        return std::nullopt;
    }
    if (t == "string" && value->is_string()) return value->get<std::string>();
    return std::nullopt;
}

// Uses lstat, so a symbolic link whose target is gone still counts as something at that path.
bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Set-aside files are "<file>.corrupt" (number 1), then "<file>.corrupt.2", "<file>.corrupt.3"...
// with the number growing, so the newest is the highest.
std::string CorruptName(const std::string& filePath, long long number) {
    return number <= 1 ? filePath + ".corrupt" : Log::Str(filePath, ".corrupt.", number);
}

// Numbers of the set-aside files beside `filePath`, lowest first.
std::vector<long long> CorruptFileNumbers(const std::string& filePath) {
    namespace fs = std::filesystem;
    // A folder that cannot be listed yields an empty or partial list instead of an error. Callers
    // therefore cannot take the numbers as proof that a name is free; the move itself has to
    // check.
    const fs::path path(filePath);
    const std::string stem = path.filename().string() + ".corrupt";
    std::vector<long long> numbers;
    std::error_code ec;
    fs::directory_iterator it(path.has_parent_path() ? path.parent_path() : fs::path("."), ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == stem) {
            numbers.push_back(1);
            continue;
        }
        if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '.') continue;
        const std::string_view digits = std::string_view(name).substr(stem.size() + 1);
        long long n = 0;
        const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole suffix must be a number, so "prefs.json.corrupt.12" gives 12 and
        // "prefs.json.corrupt.2x" is ignored. Numbers below 2 are skipped because CorruptName
        // never writes them as a suffix: number 1 is the bare ".corrupt".
        if (error == std::errc() && last == digits.data() + digits.size() && n >= 2) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Moves `from` to `to` only if nothing is at `to`. A hard link refuses an existing target
// atomically; file systems without hard links fall back to a checked rename.
bool MoveWithoutOverwriting(const std::string& from, const std::string& to, int& error) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    // Saved at once, since the calls below may change errno. EEXIST is the one error that tells
    // SetAsideCorruptFile to try the next number; any other makes it give up.
    error = errno;
    if (error == EEXIST) return false;
    if (PathExists(to)) {
        error = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

// Not owned. Null means that Prefs() falls back to its in-memory store.
PreferenceStore* g_installed = nullptr;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and location

PreferenceStore::PreferenceStore(std::string directory, std::string fileName)
    : directory_(directory.empty() ? std::string(".") : std::move(directory)), inMemory_(false) {
    // The folder is taken back from the joined path, so a file name with folders in it works too:
    // "saves" and "a/b.json" give the folder "saves/a", which is the one created here and again in
    // Save.
    if (fileName.empty()) fileName = "prefs.json";
    const std::filesystem::path path = std::filesystem::path(directory_) / fileName;
    filePath_ = path.string();
    directory_ = path.parent_path().string();
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) Log::Error(Log::Str("Could not create the preferences folder ", directory_, ": ", ec.message()));
    // Nothing else writes this file while the game starts: a temp file left now is from a save
    // that was cut short, and would otherwise pile up with every interrupted save.
    if (const int removed = RemoveStaleTempFiles(filePath_); removed > 0)
        Log::Info(Log::Str("Removed ", removed, " unfinished preference save", removed == 1 ? "" : "s", " beside ", filePath_));
    // Runs last because it needs filePath_ and the folder. Its result is dropped on purpose to be
    // usable either way: after a failed load the store is simply empty, and Load has already
    // logged why.
    Load();
}

PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(); }

std::string PreferenceStore::DefaultDirectory(std::string_view gameName) {
    // The game name becomes one folder name, whatever it holds.
    std::string folder(gameName);
    // Separators become underscores so that the name cannot add folder levels: "a/b" turns into
    // "a_b". An empty name, "." and ".." would point at the parent folders or the base itself,
    // hence the fixed name below.
    for (char& c : folder) {
        if (c == '/' || c == '\0') c = '_';
    }
    if (folder.empty() || folder == "." || folder == "..") folder = "game";

    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {  // relative values are invalid by the XDG rules
        return Log::Str(dataHome, "/", folder, "/");
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return Log::Str(home, "/.local/share/", folder, "/");
    }
    return Log::Str("./", folder, "/");
}

// ---------------------------------------------------------------------------------------------
// Values

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Assign(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Assign(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // JSON text is UTF-8, and ToText replaces invalid bytes when writing, so such a value would
    // come back changed after a reload. Refusing it here leaves any earlier value in place.
    if (!IsValidUtf8(value)) {
        Log::Warning("Refused a preference text that is not valid UTF-8");
        return;
    }
    Assign(key, std::string(value));
}

// All setters end here, so this is where the key is checked and where dirty_ is set. Storing an
// equal value leaves dirty_ alone, which lets Save skip the disk; storing another type under an
// existing key replaces the value and counts as a change.
void PreferenceStore::Assign(std::string_view key, Value value) {
    if (!IsValidUtf8(key)) {
        Log::Warning("Refused a preference key that is not valid UTF-8");
        return;
    }
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
        return;
    }
    // Bitwise for floats, so a NaN rewrite stays clean and -0 over 0 counts as a change.
    const bool same =
        it->second.index() == value.index() &&
        (std::holds_alternative<float>(value) ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                                                    std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                                              : it->second == value);
    // The comparison above tests index() first; without that, std::get<float> would throw when
    // SetFloat meets a key that holds an int.
    if (!same) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting a missing key is no change, so it must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// File

bool PreferenceStore::SetAsideCorruptFile() {
    // Returns true once nothing unreadable is left at filePath_, which is what Save needs before
    // it may write there. On failure corruptFilePending_ stays set, so each later Save that has
    // something to write tries again.
    if (!PathExists(filePath_)) {  // gone meanwhile: nothing left to protect
        corruptFilePending_ = false;
        return true;
    }
    const std::vector<long long> existing = CorruptFileNumbers(filePath_);
    // Continues after the highest number and leaves gaps unfilled, since a higher number has to
    // mean a newer file: with 1 and 4 present, the next is 5.
    long long number = existing.empty() ? 1 : existing.back() + 1;
    std::string target;
    int error = 0;
    bool moved = false;
    // Another file may have taken the name since the folder was listed, so a taken name moves on
    // to the next number, for at most eight tries.
    for (int attempt = 0; attempt < 8 && !moved; ++attempt, ++number) {
        target = CorruptName(filePath_, number);
        moved = MoveWithoutOverwriting(filePath_, target, error);
        if (!moved && error != EEXIST) break;
    }
    if (!moved) {
        Log::Warning(Log::Str("Could not set the unreadable preferences file aside as ", target, ": ", ErrnoText(error),
                              "; it will not be overwritten"));
        corruptFilePending_ = true;
        return false;
    }
    Log::Warning(Log::Str("Kept the unreadable preferences file as ", target));
    corruptFilePending_ = false;
    RemoveOldCorruptFiles();
    return true;
}

void PreferenceStore::RemoveOldCorruptFiles() const {
    const std::vector<long long> numbers = CorruptFileNumbers(filePath_);
    if (static_cast<int>(numbers.size()) <= kKeptCorruptFiles) return;
    int removed = 0;
    // Numbers are sorted lowest first, so the oldest go first. With seven files, i = 0 and 1
    // satisfy i + 5 < 7, and the last five stay. Files that cannot be removed are left out of the
    // count and met again next time.
    for (std::size_t i = 0; i + kKeptCorruptFiles < numbers.size(); ++i)
        if (::unlink(CorruptName(filePath_, numbers[i]).c_str()) == 0) ++removed;
    if (removed > 0) {
        Log::Warning(Log::Str("Removed ", removed, " older unreadable preferences file", removed == 1 ? "" : "s",
                              " beside ", filePath_, "; the newest ", kKeptCorruptFiles, " are kept"));
    }
}

bool PreferenceStore::Load() {
    // Replaces the contents of the store: unsaved changes are dropped even if reading then fails.
    // Returns true when the file was read or does not exist, false when something was there but
    // could not be used.
    if (inMemory_) return true;
    values_.clear();
    dirty_ = false;
    // Stays false unless parsing succeeds, so after a missing or refused file the next Save writes
    // one even if no value was changed.
    matchesFile_ = false;
    corruptFilePending_ = false;

    std::string text;
    std::string error;
    const FileReadOptions options{kMaxFileBytes, false};
    switch (const FileReadStatus status = ReadSmallFile(filePath_, options, text, error)) {
        case FileReadStatus::Missing:
            Log::Info(Log::Str("No preferences file at ", filePath_, "; starting with none"));
            return true;
        case FileReadStatus::NotRegularFile:
            // Not ours to move; saving will report that it cannot replace it.
            Log::Warning(Log::Str("Preferences path ", filePath_, " is not a regular file; starting with none"));
            return false;
        case FileReadStatus::TooLarge:
        case FileReadStatus::Failed:
            Log::Warning(Log::Str("Could not read preferences file ", filePath_, " (",
                                  DescribeReadFailure(status, options, error), "); starting with none"));
            SetAsideCorruptFile();
            return false;
        case FileReadStatus::Ok: break;
    }

    std::string problem;
    std::optional<PreferenceStore> parsed = ParseText(text, problem);
    if (!parsed) {
        Log::Warning(Log::Str("Preferences file ", filePath_, " is corrupt (", problem, "); starting with none"));
        SetAsideCorruptFile();
        return false;
    }
    // Only values_ is taken over; the parsed store is a temporary whose other members do not
    // describe this file.
    values_ = std::move(parsed->values_);
    matchesFile_ = true;
    return true;
}

std::optional<PreferenceStore> PreferenceStore::ParseText(std::string_view text, std::string& problem) {
    if (text.size() > kMaxFileBytes) {
        problem = Log::Str("larger than ", kMaxFileBytes, " bytes");
        return std::nullopt;
    }
    // Values are collected in a separate store and returned only if every entry is good. One bad
    // entry refuses the whole text, so a caller never sees half of the preferences.
    PreferenceStore store;
    try {
        Json root;
        if (!ParseJsonText(text, root, problem, kMaxFileDepth)) return std::nullopt;
        // contains() has to precede each root["..."], because operator[] on a non-const JSON
        // object inserts a null for a missing key.
        if (!root.is_object() || !root.contains("version") || !root["version"].is_number_integer() ||
            !root.contains("values") || !root["values"].is_object()) {
            problem = "not a preferences file";
            return std::nullopt;
        }
        if (root["version"].get<std::int64_t>() != kFileVersion) {
            problem = "unknown version";
            return std::nullopt;
        }
        for (const auto& [key, entry] : root["values"].items()) {
            auto value = ParseEntry(entry);
            if (!value) {
                problem = "a value of the wrong type";
                return std::nullopt;
            }
            store.values_.emplace(key, std::move(*value));
        }
    } catch (const std::exception&) {
        problem = "not readable";
        return std::nullopt;
    }
    return store;
}

std::string PreferenceStore::ToText() const {
    // Each value is wrapped with its type tag, so SetInt("lives", 3) becomes "lives": {"t": "int",
    // "v": 3}. ParseEntry relies on exactly these tags; a change here needs the same change there
    // and a thought for files already saved under kFileVersion.
    Json values = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            values[key] = Json{{"t", "int"}, {"v", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            values[key] = FloatEntry(*f);
        } else {
            values[key] = Json{{"t", "string"}, {"v", std::get<std::string>(value)}};
        }
    }
    const Json root = {{"version", kFileVersion}, {"values", std::move(values)}};
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

bool PreferenceStore::Save() {
    if (inMemory_) {
        dirty_ = false;
        return true;
    }
    // Both flags are needed: an unchanged store still has to be written when no good file backs
    // it. Repeated calls, such as focus loss followed by pause and quit, cost nothing after the
    // first success.
    if (!dirty_ && matchesFile_) return true;

    const auto fail = [&](std::string_view reason) {
        Log::Error(Log::Str("Could not save preferences to ", filePath_, ": ", reason));
        return false;
    };
    // Must come before the write, or ReplaceFile would destroy the unreadable file that was meant
    // to be kept.
    if (corruptFilePending_ && !SetAsideCorruptFile()) return fail("an unreadable older file is in the way");

    std::string text;
    try {
        text = ToText();
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    // Checked before the disk is touched, so the previous file survives and the values stay in
    // memory, still marked as unsaved.
    if (text.size() > kMaxFileBytes) return fail(Log::Str("the values would take ", text.size(),
                                                          " bytes, more than a preferences file may hold"));

    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);  // the folder may have been removed meanwhile
    const FileWriteResult written = ReplaceFile(filePath_, text);
    if (!written.ok) return fail(written.error);
    if (!written.folderSynced) {
        // The new file is in place; only its survival of a power cut is in doubt.
        Log::Warning(Log::Str("Saved preferences to ", filePath_, " but could not sync its folder"));
    }
    // Cleared only after the file has been replaced. Every failure above returns with dirty_
    // unchanged, so a later Save tries again.
    dirty_ = false;
    matchesFile_ = true;
    return true;
}

void PreferenceStore::OnApplicationFocus(bool hasFocus) {
    // The result can be ignored in these three handlers, because Save logs its own failures.
    if (!hasFocus) Save();
}

void PreferenceStore::OnApplicationPause(bool paused) {
    // Mobile systems may end a paused app without further notice, so this can be the last chance
    // to write.
    if (paused) Save();
}

void PreferenceStore::OnApplicationQuit() { Save(); }

// ---------------------------------------------------------------------------------------------
// The game's store

PreferenceStore& Prefs() {
    // The fallback is created on first use and lives until the program ends. Values set in it are
    // not carried over when a store is installed later.
    if (g_installed != nullptr) return *g_installed;
    static PreferenceStore fallback = PreferenceStore::InMemory();
    return fallback;
}

// The caller keeps ownership and must pass null, or another store, before destroying the installed
// one; otherwise Prefs() would return a dangling reference.
void SetPrefs(PreferenceStore* store) { g_installed = store; }

}  // namespace engine
