// The remote-configuration cache: any text is either refused or gives plain values, and what the
// cache writes for them reads back to the same values.
#include <string>
#include <unordered_map>

#include "engine/services/config_values.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unordered_map<std::string, engine::ConfigValue> values;
    if (!engine::ParseConfigValues(fuzz::Text(data, size), "fuzz", values)) return 0;
    std::unordered_map<std::string, engine::ConfigValue> again;
    FUZZ_CHECK(engine::ParseConfigValues(engine::ConfigValuesToText(values), "fuzz", again));
    FUZZ_CHECK(again == values);
    return 0;
}
