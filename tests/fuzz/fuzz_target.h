#pragma once
// What every fuzz target shares: the entry points libFuzzer calls (and the corpus replayer in
// ordinary builds calls the same way), quiet logging, and a check that stops the run loudly when
// a property the parser promises does not hold (a crash is what the fuzzer reports).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every target logs only through captures: thousands of warnings a second on standard error
// would be most of the run's time.
inline void Quiet() { engine::Log::SetEcho(false); }

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

}  // namespace fuzz
