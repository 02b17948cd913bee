#include "engine/core/check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine::detail {

namespace {
std::string Describe(const char* condition, const char* file, int line, std::string_view message) {
    std::string_view path(file);
    // The repository-relative part is enough to find the line.
    size_t start = std::string_view::npos;
    for (std::string_view root : {"/engine/", "/game/", "/scenes/", "/app/", "/tests/", "/bench/"})
        start = std::min(start, path.find(root));
    if (start != std::string_view::npos) path.remove_prefix(start + 1);
    return Log::Str("Programmer error: ", message, " (", path, ":", line, ", failed: ", condition, ")");
}
}  // namespace

void CheckFailedStop(const char* condition, const char* file, int line, std::string_view message) {
    const std::string text = Describe(condition, file, line, message);
    Log::Error(text);
    // The log may be silenced in tests; a stop must always say why.
    if (!Log::Echo()) std::fprintf(stderr, "[error] %s\n", text.c_str());
    std::abort();
}

bool CheckFailedLog(const char* condition, const char* file, int line, std::string_view message) {
#ifdef NDEBUG
    Log::Error(Describe(condition, file, line, message));
    return false;
#else
    CheckFailedStop(condition, file, line, message);
#endif
}

}  // namespace engine::detail
