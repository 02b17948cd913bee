/*
 * Refuses JSON that nests too deeply before the library builds nodes for it, and hands out numbers
 * only when they fit the requested type. ParseJsonText scans the raw text with JsonDepthWithin and
 * calls the parser only if that passes. The number readers work on values already parsed;
 * JsonInt32 narrows what JsonInt64 accepted. No state is kept between calls.
 */
#include "engine/core/json_read.h"

#include <cmath>
#include <limits>

namespace engine {

bool JsonDepthWithin(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    // Brackets inside strings must not count, and an escaped quote must not end a string. With a
    // limit of 1, ["[["] passes, since depth only reaches 1.
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;  // unbalanced text is the parser's to refuse
                break;
            default: break;
        }
    }
    return true;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& problem, std::size_t maxDepth) {
    out = nlohmann::json(nlohmann::json::value_t::discarded);
    if (!JsonDepthWithin(text, maxDepth)) {
        problem = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        problem = "not valid JSON";
        return false;
    }
    return true;
}

std::optional<std::int64_t> JsonInt64(const nlohmann::json& value) {
    // Unsigned comes first because is_number_integer() is also true for unsigned values; without
    // this branch 9223372036854775808 would wrap to a negative number.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

std::optional<int> JsonInt32(const nlohmann::json& value) {
    const std::optional<std::int64_t> n = JsonInt64(value);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<double> JsonFiniteNumber(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace engine
