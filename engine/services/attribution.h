#pragma once
// Stand-in for the attribution SDK's ad-revenue records: kept in memory in order and written to
// the engine's log as one line each. Nothing leaves the device.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AdRevenueRecord {
    // The attribution SDK's numbering of mediation platforms; the mediation SDK stood in for by
    // MediationAds is 3.
    static constexpr int kMediationAdsNetwork = 3;

    std::string monetizationNetwork;
    int mediationNetwork = 0;
    double revenue = 0.0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> additionalParameters;  // in the order given
};

class Attribution {
public:
    // A record without a currency is refused with a warning and not kept.
    void LogAdRevenue(AdRevenueRecord record);

    const std::vector<AdRevenueRecord>& records() const { return records_; }
    void Clear() { records_.clear(); }

private:
    std::vector<AdRevenueRecord> records_;
};

}  // namespace engine
