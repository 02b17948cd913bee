#pragma once
// The engine's log: three levels of plain text lines on standard error, plus a capture sink so
// tests can assert on what was reported. Safe to call from any thread (ad stand-ins log from
// their worker); lines from different threads never interleave within a line.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace Log {

// Each writes one line, "[info] text", "[warning] text" or "[error] text", and records it in
// every live LogCapture.
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Turns the standard error copy off or on (captures still record). Tests that provoke many
// lines silence it; restore with the previous value from Echo().
void SetEcho(bool enabled);
bool Echo();

const char* LevelName(LogLevel level);  // "info", "warning", "error"

namespace detail {
void AppendInt(std::string& out, long long value);
void AppendUnsigned(std::string& out, unsigned long long value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

template <typename T>
void AppendPiece(std::string& out, const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        out += value != nullptr ? std::string_view(value) : std::string_view("(null)");
    } else if constexpr (std::is_same_v<U, char>) {
        out += value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_enum_v<U>) {
        AppendPiece(out, static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        AppendInt(out, value);
    } else if constexpr (std::is_integral_v<U>) {
        AppendUnsigned(out, value);
    } else if constexpr (std::is_same_v<U, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_floating_point_v<U>) {
        AppendDouble(out, static_cast<double>(value));
    } else {
        static_assert(std::is_arithmetic_v<U>, "Log::Str takes text, characters, numbers, bools and enums");
    }
}
}  // namespace detail

// Concatenates its arguments into one text: Str("a", 1, 2.5f) == "a12.5". Numbers print the
// shortest way that reads back to the same value (a float as a float, so 0.1f is "0.1"), which
// keeps log lines exact and locale-free; nan and infinities print as "nan", "inf", "-inf".
// Enums print their underlying integer, bools "true"/"false".
template <typename... Args>
std::string Str(const Args&... args) {
    std::string out;
    (detail::AppendPiece(out, args), ...);
    return out;
}

}  // namespace Log

// While one exists, every log line is also recorded in it. Captures nest: each records the
// lines written during its own lifetime. Reading entries() while another thread still logs is
// not synchronised; read after that work has finished.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    // True when some line contains `substring` (and has `level`, when given).
    bool Contains(std::string_view substring, std::optional<LogLevel> level = {}) const;
    // Number of lines that contain `substring` (each line counts once).
    int Count(std::string_view substring) const;
    void Clear();

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
};

}  // namespace engine
