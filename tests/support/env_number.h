#pragma once
// A positive number from the environment, for long runs of the soak tests
// (RR_..._SOAK_SECONDS, RR_..._SOAK_SEED); anything else reads as `fallback`.
#include <cstdlib>

namespace testenv {

inline double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end != text && value > 0 ? value : fallback;
}

}  // namespace testenv
