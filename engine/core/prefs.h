#pragma once
// The preference store: typed int / float / string values under any string key, kept in one
// JSON file that is replaced atomically on every save. A reader asking for another type than the
// one stored gets its default, so a key reused with a new type never yields garbage.
//
// File shape: {"version":1,"values":{"Cash_Key":{"t":"int","v":500}, ...}}. Floats are written
// as the shortest decimal that reads back to the same float; non-finite floats as the strings
// "nan", "inf", "-inf".
//
// Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    // Creates `directory` if missing, removes the temp files of saves that were cut short, and
    // loads `fileName` from it (see Load).
    explicit PreferenceStore(std::string directory, std::string fileName = "prefs.json");
    // A store that never touches the disk: Save succeeds and writes nothing, Load keeps values.
    static PreferenceStore InMemory();

    // $XDG_DATA_HOME/<game>/ when that is an absolute path, else $HOME/.local/share/<game>/.
    static std::string DefaultDirectory(std::string_view gameName);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // A set replaces whatever the key held, of any type. Keys and texts must be valid UTF-8 (the
    // file is JSON); anything else is refused with a warning and nothing changes.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store: a temp file in the same folder, written and fsynced, renamed over
    // the real file, then the folder fsynced. On failure logs an error, removes the temp file,
    // keeps the old file and returns false (the store stays dirty, so the next save retries).
    // Saving a store that matches its file already (nothing changed since the last load of an
    // existing file or the last successful save) writes nothing and returns true; a store that
    // has never been written does write, so an explicit Save always leaves a file behind. Values
    // that would make the file larger than Load accepts are not written (an error says so).
    bool Save();
    // Replaces the contents with the file's. A missing file gives an empty store (info line).
    // A file that cannot be read or parsed, is larger than 1 MiB or nested deeper than the shape
    // needs, or holds anything but the shape above, gives an empty store with a warning and is
    // renamed, never over another file, to "<file>.corrupt", then "<file>.corrupt.N" with N
    // growing, so nothing is lost; only the newest five such files are kept (a warning says how
    // many older ones went). Returns false in that case. An in-memory store keeps its values and
    // returns true.
    bool Load();

    // What Save writes and what Load reads, without the disk (tools, tests, the fuzz target).
    // ParseText gives an in-memory store with the file's values, or nullopt with `problem` set to
    // the reason Load would give; ToText is the file Save writes. ParseText(ToText()) holds the
    // same values.
    static std::optional<PreferenceStore> ParseText(std::string_view text, std::string& problem);
    std::string ToText() const;

    // The application's lifecycle moments: losing focus, going to the background and quitting
    // each save the store.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    bool dirty() const { return dirty_; }
    bool inMemory() const { return inMemory_; }
    const std::string& filePath() const { return filePath_; }  // empty when in memory
    int size() const { return static_cast<int>(values_.size()); }

private:
    PreferenceStore() = default;
    using Value = std::variant<int, float, std::string>;
    void Assign(std::string_view key, Value value);
    bool SetAsideCorruptFile();
    void RemoveOldCorruptFiles() const;

    std::map<std::string, Value, std::less<>> values_;
    std::string directory_;
    std::string filePath_;
    bool inMemory_ = true;
    bool dirty_ = false;
    bool matchesFile_ = false;         // the file on disk holds exactly values_
    bool corruptFilePending_ = false;  // a bad file could not be set aside: never overwrite it
};

// The store the running game uses. The world installs one with SetPrefs; until then (and after
// SetPrefs(nullptr)) Prefs() is a process-wide in-memory store, so early callers never crash.
PreferenceStore& Prefs();
void SetPrefs(PreferenceStore* store);

}  // namespace engine
