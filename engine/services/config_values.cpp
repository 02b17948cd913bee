/*
 * Turns a JSON object into a map of typed values and back into text. Parsing goes key by key:
 * PlainValue picks the matching type or gives nothing, and the caller then logs why that key was
 * skipped. A bad key costs only itself, while a text that is no object leaves the caller's map as
 * it was.
 */
#include "engine/services/config_values.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

std::optional<ConfigValue> PlainValue(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // Tested ahead of is_number, which is true for whole numbers too; the other way round 3 would
    // be stored as a double.
    if (v.is_number_integer()) {
        if (const auto n = JsonInt64(v)) return *n;
        // A whole number that JsonInt64 turns down stops here, since the double branch could store
        // it rounded.
        return std::nullopt;
    }
    if (v.is_number()) {
        if (const auto d = JsonFiniteNumber(v)) return *d;
        return std::nullopt;
    }
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

}  // namespace

// Only plain values are configuration; a list or object under a key is skipped, and so is a
// number that does not fit its type (it would wrap or read as infinity).
bool ParseConfigValues(std::string_view text, std::string_view origin, std::unordered_map<std::string, ConfigValue>& out) {
    Json j;
    std::string problem;
    if (!ParseJsonText(text, j, problem)) {
        Log::Warning(Log::Str("RemoteConfig: ", origin, " is not a JSON object (", problem, "); ignored"));
        return false;
    }
    if (!j.is_object()) {
        Log::Warning(Log::Str("RemoteConfig: ", origin, " is not a JSON object; ignored"));
        return false;
    }
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Json& v = *it;
        if (auto value = PlainValue(v)) {
            out[it.key()] = std::move(*value);
        } else if (v.is_number()) {
            Log::Warning(Log::Str("RemoteConfig: value of \"", it.key(), "\" in ", origin, " is out of range; skipped"));
        } else {
            Log::Warning(Log::Str("RemoteConfig: value of \"", it.key(), "\" in ", origin, " is not a plain value; skipped"));
        }
    }
    return true;
}

std::string ConfigValuesToText(const std::unordered_map<std::string, ConfigValue>& values) {
    Json j = Json::object();
    for (const auto& [key, value] : values)
        std::visit([&, k = key](const auto& v) { j[k] = v; }, value);
    // The replace handler substitutes invalid UTF-8 in a text, where the default handler would
    // throw.
    return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
