/*
 * Refuses ad-revenue records that lack a currency, and logs and stores the others in the order
 * they come.
 */
#include "engine/services/attribution.h"

#include "engine/core/log.h"
#include "engine/services/ad_stand_in_shared.h"

namespace engine {

void Attribution::LogAdRevenue(AdRevenueRecord record) {
    if (record.currency.empty()) {
        Log::Warning("Attribution: an ad-revenue record without a currency was dropped");
        return;
    }
    std::string line = Log::Str(kStandInLogTag, "Attribution: ad revenue ", record.revenue, " ", record.currency, " from ",
                                record.monetizationNetwork, " via mediation ", record.mediationNetwork);
    for (const auto& [key, value] : record.additionalParameters) line += Log::Str(" ", key, "=\"", value, "\"");
    Log::Info(line);
    // Moved only now, because the log line above still reads the record's texts and its extra
    // parameters.
    records_.push_back(std::move(record));
}

}  // namespace engine
