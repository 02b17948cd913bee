// The preference file: any text is either refused with a reason or read into values that a save
// writes back, and what a save writes reads back to itself.
#include <string>

#include "engine/core/prefs.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto store = engine::PreferenceStore::ParseText(fuzz::Text(data, size), problem);
    if (!store) {
        FUZZ_CHECK(!problem.empty());
        return 0;
    }
    const std::string written = store->ToText();
    const auto again = engine::PreferenceStore::ParseText(written, problem);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->size() == store->size());
    FUZZ_CHECK(again->ToText() == written);
    return 0;
}
