// Ad behaviour files: any text is either refused (leaving the defaults) or gives times that are
// finite and not negative, and remote values that the configuration reader takes.
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/services/ad_behaviour.h"
#include "engine/services/config_values.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

namespace {
bool Time(double seconds) { return std::isfinite(seconds) && seconds >= 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AdBehaviour b;
    if (!engine::ParseAdBehaviour(fuzz::Text(data, size), "fuzz", b)) return 0;
    FUZZ_CHECK(Time(b.initLatencySeconds));
    FUZZ_CHECK(Time(b.remoteFetchLatencySeconds));
    for (const engine::AdFormatBehaviour* f : {&b.banner, &b.mrec, &b.interstitial, &b.rewarded, &b.appOpen,
                                               &b.secondBanner, &b.secondInterstitial, &b.secondAppOpen}) {
        FUZZ_CHECK(Time(f->latencySeconds));
        FUZZ_CHECK(Time(f->expirySeconds));
        FUZZ_CHECK(std::isfinite(f->revenue));
    }
    std::unordered_map<std::string, engine::ConfigValue> values;
    FUZZ_CHECK(engine::ParseConfigValues(b.remoteValuesJson, "fuzz", values));
    return 0;
}
