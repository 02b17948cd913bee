#pragma once
// Stand-in for the remote configuration service. A fetch never touches a network: while the
// device counts as reachable it "receives" the values of the behaviour file (remoteConfig.values)
// and caches them; offline it answers from the cache (in memory, and in the cache file when one
// is set) or, without a cache, with no values at all, so every lookup gives its default. Every
// answer, online or not, arrives as onFetchCompleted at a frame start on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/event.h"
#include "engine/services/config_values.h"

namespace engine {

class ServicesSystem;

enum class ConfigOrigin : int { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

class RemoteConfig {
public:
    // Attribute records a fetch is made with; the stand-in has none to send.
    struct UserAttributes {};
    struct AppAttributes {};

    explicit RemoteConfig(ServicesSystem& services);
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Starts the core services; `done` runs at the next frame start with true, or with false
    // and the message of the behaviour's remoteConfig.initFailure when one is configured.
    void InitializeServices(std::function<void(bool ok, const std::string& error)> done);
    bool servicesInitialized() const { return servicesInitialized_; }

    // Values a lookup falls back on before its own default.
    void SetDefault(const std::string& key, ConfigValue value) { defaults_[key] = std::move(value); }

    // One request; answered after the behaviour's fetch latency. With activateOnFetch (the
    // default) the answer is active before the listeners run.
    void FetchConfigs(const UserAttributes& user = {}, const AppAttributes& app = {});
    Event<const ConfigResponse&> onFetchCompleted;
    // Makes the latest fetched values the active ones; true when they differ.
    bool Activate();
    bool activateOnFetch() const { return activateOnFetch_; }
    void setActivateOnFetch(bool value) { activateOnFetch_ = value; }

    // Typed lookups: the active value, else the SetDefault value, else `fallback`. A value of
    // another type counts as absent (whole doubles serve the integer lookups, integers the
    // double one).
    bool HasKey(std::string_view key) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0.0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // Where fetched values are kept between runs ("" keeps them in memory only). A cache file
    // that cannot be read (not a regular file, over 1 MiB, not a JSON object) is ignored with a
    // warning; a cache that cannot be written keeps the old file, with a warning. Setting the
    // path removes temp files of cache writes that were cut short.
    void setCachePath(std::string path);
    const std::string& cachePath() const { return cachePath_; }

private:
    using Values = std::unordered_map<std::string, ConfigValue>;

    const ConfigValue* Lookup(std::string_view key) const;
    bool ReadCacheFile(Values& out) const;
    void WriteCacheFile(const Values& values) const;

    ServicesSystem& services_;
    bool servicesInitialized_ = false;
    bool activateOnFetch_ = true;
    Values defaults_;
    Values fetched_;
    Values active_;
    Values cache_;
    bool hasCache_ = false;
    std::string cachePath_;
};

}  // namespace engine
