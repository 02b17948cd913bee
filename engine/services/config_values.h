#pragma once
// The values of the remote configuration, as the service answers them and as the cache file keeps
// them: a JSON object of plain values. Apart from the service stand-in so the cache's reader and
// writer can be fuzzed and tested on their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

using ConfigValue = std::variant<bool, std::int64_t, double, std::string>;

// Reads a JSON object of plain values (booleans, whole numbers that fit 64 bits, finite
// numbers, texts) into `out`; anything else under a key is skipped with a warning naming
// `origin`. False, with a warning, when the text is not a JSON object.
bool ParseConfigValues(std::string_view text, std::string_view origin, std::unordered_map<std::string, ConfigValue>& out);

// The cache file's text for `values`; ParseConfigValues reads the same values back.
std::string ConfigValuesToText(const std::unordered_map<std::string, ConfigValue>& values);

}  // namespace engine
