#pragma once
// How the ad stand-ins behave: whether each format fills, how long a request takes, what a
// failure says, whether a rewarded ad pays and how long a loaded ad stays usable. The defaults
// fill every request after a short delay, so the game plays without a network; a JSON file
// changes any of it (see LoadAdBehaviourFile for the shape).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AdFormatBehaviour {
    bool fill = true;                 // false: every load fails with the code below
    double latencySeconds = 0.5;      // real seconds from a request to its answer
    int failureCode = 204;            // reported when fill is false
    std::string failureMessage = "No fill";
    bool rewardGranted = true;        // rewarded formats: a close pays the reward
    double expirySeconds = 0.0;       // a loaded ad stops being ready this long after its load; 0 never
    double revenue = 0.0005;          // US dollars per impression
};

struct AdapterBehaviour {
    std::string name;
    bool ready = true;
    std::string description;
};

struct AdBehaviour {
    double initLatencySeconds = 0.2;  // SDK start-up, both networks
    std::string networkName = "PlaceholderNetwork";
    std::string countryCode = "US";
    std::string revenuePrecision = "estimated";
    std::string rewardLabel = "reward";
    int rewardAmount = 1;

    // Mediation formats.
    AdFormatBehaviour banner;
    AdFormatBehaviour mrec;
    AdFormatBehaviour interstitial;
    AdFormatBehaviour rewarded;
    AdFormatBehaviour appOpen{true, 0.5, 204, "No fill", true, 4.0 * 3600.0, 0.0005};

    // Second network formats and the adapters its start-up reports. That network says "no fill"
    // with code 3.
    AdFormatBehaviour secondBanner{true, 0.5, 3, "No fill", true, 0.0, 0.0005};
    AdFormatBehaviour secondInterstitial{true, 0.5, 3, "No fill", true, 0.0, 0.0005};
    AdFormatBehaviour secondAppOpen{true, 0.5, 3, "No fill", true, 4.0 * 3600.0, 0.0005};
    std::vector<AdapterBehaviour> secondAdapters{{"MobileAds", true, "Ready"}};

    // Remote configuration: the values a fetch "receives" while the network is reachable, as
    // a JSON object text ({} when the file gives none), the fetch latency and an optional
    // start-up failure message (empty: the start-up succeeds).
    std::string remoteValuesJson = "{}";
    double remoteFetchLatencySeconds = 0.3;
    std::string remoteInitFailure;
};

// Reads a behaviour file. The shape, every key optional:
//   { "initLatencySeconds": 0.2, "networkName": "...", "countryCode": "US",
//     "revenuePrecision": "estimated", "rewardLabel": "coins", "rewardAmount": 1,
//     "banner" | "mrec" | "interstitial" | "rewarded" | "appOpen" |
//     "secondBanner" | "secondInterstitial" | "secondAppOpen":
//         { "fill": true, "latencySeconds": 0.5, "failureCode": 204, "failureMessage": "No fill",
//           "rewardGranted": true, "expirySeconds": 0, "revenue": 0.0005 },
//     "secondAdapters": [ { "name": "...", "ready": true, "description": "..." } ],
//     "remoteConfig": { "values": { "key": value, ... }, "fetchLatencySeconds": 0.3,
//                       "initFailure": "" } }
// A missing or unreadable file, bad JSON, an unknown format key or a value of the wrong type
// (or a negative time) logs one warning naming the file and the problem, and returns false
// with `out` set to the defaults.
bool LoadAdBehaviourFile(const std::string& path, AdBehaviour& out);
// The same for a JSON text; `origin` names it in the warning.
bool ParseAdBehaviour(std::string_view json, std::string_view origin, AdBehaviour& out);

}  // namespace engine
