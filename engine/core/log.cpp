/*
 * Sends each log line to standard error and to the live LogCapture objects. One mutex guards both
 * the list of captures and the entries inside them, so writing, registering and searching exclude
 * one another. The echo flag is atomic and is switched without that lock. Numbers are turned into
 * text by to_chars, which ignores the locale.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;  // innermost last
    std::atomic<bool> echo{true};
};

// Never destroyed: objects torn down at exit may still log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

template <typename T>
void AppendChars(std::string& out, T value) {
    // 64 characters are enough for the types used here: a 64-bit integer needs at most 20 and a
    // shortest-form double 24, so the error code of to_chars is not examined.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename T>
void AppendFloating(std::string& out, T value) {
    if (std::isnan(value)) {
        out += "nan";  // to_chars would print the sign bit as "-nan"
    } else {
        AppendChars(out, value);  // shortest text that reads back to the same value
    }
}

}  // namespace

namespace Log {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Held across both the echo and the recording, so captures list lines in the same order as
    // standard error shows them.
    std::lock_guard lock(state.mutex);
    if (state.echo.load(std::memory_order_relaxed)) {
        // One call per line so lines from other processes sharing stderr stay whole.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (LogCapture* capture : state.captures) {
        capture->entries_.push_back(LogEntry{level, std::string(text)});
    }
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

// Relaxed order is enough because no other data depends on the flag.
void SetEcho(bool enabled) { State().echo.store(enabled, std::memory_order_relaxed); }
bool Echo() { return State().echo.load(std::memory_order_relaxed); }

namespace detail {
void AppendInt(std::string& out, long long value) { AppendChars(out, value); }
void AppendUnsigned(std::string& out, unsigned long long value) { AppendChars(out, value); }
void AppendFloat(std::string& out, float value) { AppendFloating(out, value); }
void AppendDouble(std::string& out, double value) { AppendFloating(out, value); }
}  // namespace detail

}  // namespace Log

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The list keeps a raw pointer, so the destructor has to remove it before entries_ goes away.
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Removal is by value, so captures may end in any order.
    std::erase(state.captures, this);
}

bool LogCapture::Contains(std::string_view substring, std::optional<LogLevel> level) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
        // Without a level every level matches, and an empty substring is found in every line.
        return (!level || entry.level == *level) && entry.text.find(substring) != std::string::npos;
    });
}

int LogCapture::Count(std::string_view substring) const {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
        return entry.text.find(substring) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    entries_.clear();
}

}  // namespace engine
