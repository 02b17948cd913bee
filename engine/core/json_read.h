#pragma once
// Parsing JSON that comes from outside the program (the preference file, caches, behaviour
// files). The library builds a node for every bracket, so a file of a few megabytes of nested
// brackets costs gigabytes before any shape check could refuse it; the depth is therefore
// checked on the raw text first. Number readers refuse what does not fit instead of wrapping:
// the library keeps integers above the signed range as unsigned, and a plain get<long long>()
// would turn 18446744073709551615 into -1.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for any file of ours (the preference file is three levels deep).
constexpr std::size_t kDefaultJsonDepth = 32;

// Parses `text` into `out`. False with `problem` set ("nested deeper than N levels", "not valid
// JSON") when it can't; `out` is then discarded. Never throws.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& problem,
                   std::size_t maxDepth = kDefaultJsonDepth);

// True when the brackets of `text`, outside strings, never nest deeper than `maxDepth`.
bool JsonDepthWithin(std::string_view text, std::size_t maxDepth);

// The value as a whole number in range; nullopt for anything else (fractions, texts, values
// out of range, in either sign).
std::optional<std::int64_t> JsonInt64(const nlohmann::json& value);
std::optional<int> JsonInt32(const nlohmann::json& value);
// The value as a finite number (integers too); nullopt for texts, infinities and NaN.
std::optional<double> JsonFiniteNumber(const nlohmann::json& value);

}  // namespace engine
