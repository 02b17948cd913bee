/*
 * Answers each fetch through the services queue and serves typed lookups from the result. An
 * answer fills the fetched set, activation copies that set over the active one, and lookups read
 * the active set before the defaults. A good remote answer also refreshes the memory cache and the
 * cache file, which later fetches fall back on. A fetch therefore changes no lookup until its
 * queued answer has run and been activated.
 */
#include "engine/services/remote_config.h"

#include <cmath>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/services/services_system.h"

namespace engine {

namespace {

// Far above 25 switches and three links; a bigger cache is not ours.
constexpr std::size_t kMaxCacheBytes = 1024 * 1024;

}  // namespace

RemoteConfig::RemoteConfig(ServicesSystem& services) : services_(services) {}

void RemoteConfig::InitializeServices(std::function<void(bool, const std::string&)> done) {
    std::string failure = services_.behaviour().remoteInitFailure;
    services_.queue().Post([this, done = std::move(done), failure = std::move(failure)] {
        // Set before `done` runs, so the callback already sees the outcome. An empty failure text
        // means success.
        servicesInitialized_ = failure.empty();
        if (done) done(failure.empty(), failure);
    });
}

void RemoteConfig::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    // Reachability is the device's state when the request goes out.
    const bool online = Application::internetReachability() != NetworkReachability::NotReachable;
    services_.queue().Post(
        [this, online, remote = services_.behaviour().remoteValuesJson] {
            ConfigResponse response;
            Values values;
            // Remote values that fail to parse take the same path as being offline, so they
            // neither replace the cache nor reach its file.
            if (online && ParseConfigValues(remote, "the behaviour's remote values", values)) {
                response.requestOrigin = ConfigOrigin::Remote;
                cache_ = values;
                hasCache_ = true;
                WriteCacheFile(values);
            } else if (hasCache_ || ReadCacheFile(values)) {
                // The memory copy wins over the file. Values read from the file do not fill it, so
                // the next offline fetch reads the file again.
                if (hasCache_) values = cache_;
                response.requestOrigin = ConfigOrigin::Cached;
            } else {
                response.requestOrigin = ConfigOrigin::Default;
            }
            fetched_ = std::move(values);
            // Read when the answer arrives, so a change of the setting during the latency still
            // counts.
            if (activateOnFetch_) Activate();
            onFetchCompleted.Invoke(response);
        },
        services_.behaviour().remoteFetchLatencySeconds);
}

// Replaces the whole active set: a key missing from the latest fetch drops back to its default. A
// second call without a new fetch returns false.
bool RemoteConfig::Activate() {
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    return changed;
}

// Stops at the first map holding the key, whatever the type: an active string hides a bool given
// to SetDefault, and GetBool then returns the caller's fallback. The pointer aims into the map, so
// use it before the next activation or SetDefault.
const ConfigValue* RemoteConfig::Lookup(std::string_view key) const {
    const std::string k(key);
    if (auto it = active_.find(k); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(k); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool RemoteConfig::HasKey(std::string_view key) const { return Lookup(key) != nullptr; }

bool RemoteConfig::GetBool(std::string_view key, bool fallback) const {
    const ConfigValue* v = Lookup(key);
    if (const bool* b = v ? std::get_if<bool>(v) : nullptr) return *b;
    return fallback;
}

std::int64_t RemoteConfig::GetLong(std::string_view key, std::int64_t fallback) const {
    const ConfigValue* v = Lookup(key);
    if (!v) return fallback;
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
    if (const auto* d = std::get_if<double>(v)) {
        // Only whole doubles convert: 3.0 gives 3, 3.5 gives the fallback. The bound lies below
        // 2^53, where doubles still hold every integer exactly, and keeps the cast in range.
        if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 9.0e15) return static_cast<std::int64_t>(*d);
    }
    return fallback;
}

int RemoteConfig::GetInt(std::string_view key, int fallback) const {
    if (!HasKey(key)) return fallback;
    const std::int64_t sentinel = std::numeric_limits<std::int64_t>::min();
    const std::int64_t v = GetLong(key, sentinel);
    // The sentinel marks a value of the wrong type. It lies outside int itself, so a stored value
    // equal to it gets the fallback anyway. A stored 3000000000 also gives the fallback instead of
    // wrapping.
    if (v == sentinel || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

double RemoteConfig::GetDouble(std::string_view key, double fallback) const {
    const ConfigValue* v = Lookup(key);
    if (!v) return fallback;
    if (const auto* d = std::get_if<double>(v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(v)) return static_cast<double>(*i);
    return fallback;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view fallback) const {
    const ConfigValue* v = Lookup(key);
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(fallback);
}

void RemoteConfig::setCachePath(std::string path) {
    cachePath_ = std::move(path);
    if (!cachePath_.empty()) RemoveStaleTempFiles(cachePath_);
}

bool RemoteConfig::ReadCacheFile(Values& out) const {
    if (cachePath_.empty()) return false;
    std::string text;
    std::string error;
    const FileReadOptions options{kMaxCacheBytes, false};
    const FileReadStatus status = ReadSmallFile(cachePath_, options, text, error);
    if (status == FileReadStatus::Missing) return false;  // no cache yet: the normal first run
    if (status != FileReadStatus::Ok) {
        Log::Warning(Log::Str("RemoteConfig: cannot read the cache ", cachePath_, " (",
                              DescribeReadFailure(status, options, error), "); ignored"));
        return false;
    }
    return ParseConfigValues(text, cachePath_, out);
}

void RemoteConfig::WriteCacheFile(const Values& values) const {
    if (cachePath_.empty()) return;
    // A failed write must leave the old cache whole: the next offline start lives on it.
    const FileWriteResult written = ReplaceFile(cachePath_, ConfigValuesToText(values));
    if (!written.ok)
        Log::Warning(Log::Str("RemoteConfig: cannot write the cache ", cachePath_, " (", written.error, "); kept the old one"));
}

}  // namespace engine
