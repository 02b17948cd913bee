/*
 * Turns a JSON text into the settings of an AdBehaviour, all or nothing. LoadAdBehaviourFile reads
 * a file of limited size and hands its text to ParseAdBehaviour, which checks the syntax and the
 * top-level names, then lets one Reader copy the values into a local AdBehaviour. The Reader
 * remembers the first problem instead of stopping, and the local result reaches the caller only if
 * there was none; otherwise the caller gets defaults, a logged warning and false. Later, ForUnit
 * lays the values given for a single ad unit over those of its format.
 */
#include "engine/services/ad_behaviour.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A behaviour file is a page of settings; a bigger one is not one.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// Collects the first problem; the caller then keeps the defaults.
struct Reader {
    // Empty means that nothing has failed so far; ParseAdBehaviour tests this once, after all the
    // reads.
    std::string problem;

    // Later failures are dropped, so the message names the first one met in the order of the
    // reads, not in the order of the file.
    bool Fail(std::string text) {
        if (problem.empty()) problem = std::move(text);
        return false;
    }
    // Like the readers below, leaves `out` as it was when the key is absent, which is how defaults
    // survive. A key that is present with the wrong type, null included, is a problem. `where` is
    // only a prefix for the message.
    void Bool(const Json& j, const char* key, bool& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_boolean()) {
            Fail(where + key + " must be true or false");
            return;
        }
        out = it->get<bool>();
    }
    void Int(const Json& j, const char* key, int& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return;
        const std::optional<int> n = JsonInt32(*it);
        if (!n) {
            Fail(where + key + " must be a whole number from -2147483648 to 2147483647");
            return;
        }
        out = *n;
    }
    // Zero is accepted; -0.5 is a problem, which Number would let through.
    void Seconds(const Json& j, const char* key, double& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return;
        const std::optional<double> d = JsonFiniteNumber(*it);
        if (!d || *d < 0.0) {
            Fail(where + key + " must be a number of seconds, 0 or more");
            return;
        }
        out = *d;
    }
    void Number(const Json& j, const char* key, double& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return;
        const std::optional<double> d = JsonFiniteNumber(*it);
        if (!d) {
            Fail(where + key + " must be a finite number");
            return;
        }
        out = *d;
    }
    void Text(const Json& j, const char* key, std::string& out, const std::string& where) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_string()) {
            Fail(where + key + " must be a text");
            return;
        }
        out = it->get<std::string>();
    }
    void Format(const Json& j, const char* key, AdFormatBehaviour& f) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // Makes messages carry the full path, such as "banner.latencySeconds must be a number of
        // seconds, 0 or more".
        const std::string where = std::string(key) + ".";
        if (!it->is_object()) {
            Fail(std::string(key) + " must be an object");
            return;
        }
        Bool(*it, "fill", f.fill, where);
        Seconds(*it, "latencySeconds", f.latencySeconds, where);
        Int(*it, "failureCode", f.failureCode, where);
        Text(*it, "failureMessage", f.failureMessage, where);
        Bool(*it, "rewardGranted", f.rewardGranted, where);
        Seconds(*it, "countdownSeconds", f.countdownSeconds, where);
        Seconds(*it, "expirySeconds", f.expirySeconds, where);
        Number(*it, "revenue", f.revenue, where);
        Bool(*it, "emptyAnswer", f.emptyAnswer, where);
    }
    // A unit's entry: read as a format, then only the keys it names are kept.
    void Unit(const Json& units, const std::string& unit, AdUnitBehaviour& u) {
        // Starts from defaults, so afterwards a key left out looks the same as one set to its
        // default value. That is why presence is asked of the JSON below and not worked out from
        // the values.
        AdFormatBehaviour read;
        Format(units, unit.c_str(), read);
        const Json& j = units.at(unit);
        // Format has already recorded this as a problem.
        if (!j.is_object()) return;
        // For {"fill": false} only u.fill is set; the other fields stay empty and the format's
        // values show through in AppliedTo. After a failed read this may copy a default, but
        // ParseAdBehaviour then discards the whole result.
        auto keep = [&](const char* key, auto& field, const auto& value) {
            if (j.contains(key)) field = value;
        };
        keep("fill", u.fill, read.fill);
        keep("latencySeconds", u.latencySeconds, read.latencySeconds);
        keep("failureCode", u.failureCode, read.failureCode);
        keep("failureMessage", u.failureMessage, read.failureMessage);
        keep("rewardGranted", u.rewardGranted, read.rewardGranted);
        keep("countdownSeconds", u.countdownSeconds, read.countdownSeconds);
        keep("expirySeconds", u.expirySeconds, read.expirySeconds);
        keep("revenue", u.revenue, read.revenue);
        keep("emptyAnswer", u.emptyAnswer, read.emptyAnswer);
    }
};

// Must list every top-level key that ParseAdBehaviour reads: one missing here makes a file that
// uses it be rejected whole. Keys inside nested objects are not compared with this list.
const char* const kTopKeys[] = {"initLatencySeconds", "networkName", "countryCode", "revenuePrecision",
                                "rewardLabel", "rewardAmount", "banner", "mrec", "interstitial", "rewarded",
                                "appOpen", "secondBanner", "secondInterstitial", "secondAppOpen",
                                "secondAdapters", "remoteConfig", "units"};

}  // namespace

// Each test asks whether a value is present, not what it is, so a fill of false or a latency of 0
// still overrides. With a format of fill true and latency 2, a unit that gives only fill false
// yields fill false and latency 2. `f` is a copy, so the caller's format is unchanged.
AdFormatBehaviour AdUnitBehaviour::AppliedTo(AdFormatBehaviour f) const {
    if (fill) f.fill = *fill;
    if (latencySeconds) f.latencySeconds = *latencySeconds;
    if (failureCode) f.failureCode = *failureCode;
    if (failureMessage) f.failureMessage = *failureMessage;
    if (rewardGranted) f.rewardGranted = *rewardGranted;
    if (countdownSeconds) f.countdownSeconds = *countdownSeconds;
    if (expirySeconds) f.expirySeconds = *expirySeconds;
    if (revenue) f.revenue = *revenue;
    if (emptyAnswer) f.emptyAnswer = *emptyAnswer;
    return f;
}

AdFormatBehaviour AdBehaviour::ForUnit(const AdFormatBehaviour& format, std::string_view unit) const {
    auto it = units.find(unit);
    return it == units.end() ? format : it->second.AppliedTo(format);
}

bool ParseAdBehaviour(std::string_view text, std::string_view origin, AdBehaviour& out) {
    // Earlier settings in `out` do not survive a failed parse.
    out = AdBehaviour{};
    Json j;
    std::string problem;
    const bool parsed = ParseJsonText(text, j, problem);
    // Returns false so that each check can log, reset and leave in a single statement.
    auto reject = [&](const std::string& why) {
        Log::Warning(Log::Str("Ad behaviour ", origin, ": ", why, "; using the defaults"));
        out = AdBehaviour{};
        return false;
    };
    if (!parsed) return reject(problem);
    if (!j.is_object()) return reject("the top level must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kTopKeys) known = known || it.key() == k;
        // A misspelt name thus costs the whole file and shows up in the log, instead of being
        // passed over.
        if (!known) return reject("unknown key \"" + it.key() + "\"");
    }

    AdBehaviour b;
    Reader r;
    r.Seconds(j, "initLatencySeconds", b.initLatencySeconds, "");
    r.Text(j, "networkName", b.networkName, "");
    r.Text(j, "countryCode", b.countryCode, "");
    r.Text(j, "revenuePrecision", b.revenuePrecision, "");
    r.Text(j, "rewardLabel", b.rewardLabel, "");
    r.Int(j, "rewardAmount", b.rewardAmount, "");
    r.Format(j, "banner", b.banner);
    r.Format(j, "mrec", b.mrec);
    r.Format(j, "interstitial", b.interstitial);
    r.Format(j, "rewarded", b.rewarded);
    r.Format(j, "appOpen", b.appOpen);
    r.Format(j, "secondBanner", b.secondBanner);
    r.Format(j, "secondInterstitial", b.secondInterstitial);
    r.Format(j, "secondAppOpen", b.secondAppOpen);
    if (auto it = j.find("secondAdapters"); it != j.end()) {
        if (!it->is_array()) {
            r.Fail("secondAdapters must be a list");
        } else {
            // A list in the file replaces the one AdBehaviour starts with, so [] means no
            // adapters. Without the key the starting list stays.
            b.secondAdapters.clear();
            for (const Json& a : *it) {
                if (!a.is_object()) {
                    r.Fail("each of secondAdapters must be an object");
                    break;
                }
                // New for each entry, so a key left out takes its default and not the previous
                // adapter's value.
                AdapterBehaviour ad;
                r.Text(a, "name", ad.name, "secondAdapters.");
                r.Bool(a, "ready", ad.ready, "secondAdapters.");
                r.Text(a, "description", ad.description, "secondAdapters.");
                b.secondAdapters.push_back(std::move(ad));
            }
        }
    }
    if (auto it = j.find("units"); it != j.end()) {
        if (!it->is_object()) {
            r.Fail("units must be an object keyed by ad unit");
        } else {
            // Indexing creates the entry, so a unit given as {} is present but overrides nothing.
            for (auto u = it->begin(); u != it->end(); ++u) r.Unit(*it, u.key(), b.units[u.key()]);
        }
    }
    if (auto it = j.find("remoteConfig"); it != j.end()) {
        if (!it->is_object()) {
            r.Fail("remoteConfig must be an object");
        } else {
            if (auto v = it->find("values"); v != it->end()) {
                // Kept as JSON text; the individual values are not checked here.
                if (v->is_object()) b.remoteValuesJson = v->dump();
                else r.Fail("remoteConfig.values must be an object");
            }
            r.Seconds(*it, "fetchLatencySeconds", b.remoteFetchLatencySeconds, "remoteConfig.");
            r.Text(*it, "initFailure", b.remoteInitFailure, "remoteConfig.");
        }
    }
    if (!r.problem.empty()) return reject(r.problem);
    out = std::move(b);
    return true;
}

bool LoadAdBehaviourFile(const std::string& path, AdBehaviour& out) {
    std::string text;
    std::string error;
    const FileReadOptions options{kMaxFileBytes, false};
    const FileReadStatus status = ReadSmallFile(path, options, text, error);
    if (status != FileReadStatus::Ok) {
        // A missing or unreadable file ends like a malformed one: a warning, defaults and false.
        Log::Warning(Log::Str("Ad behaviour ", path, ": cannot be read (", DescribeReadFailure(status, options, error),
                              "); using the defaults"));
        out = AdBehaviour{};
        return false;
    }
    // The path serves as the origin named in the warnings.
    return ParseAdBehaviour(text, path, out);
}

}  // namespace engine
