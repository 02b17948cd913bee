#pragma once
// How the ad stand-ins behave: whether each format fills, how long a request takes, what a
// failure says, whether a rewarded ad pays and how long a loaded ad stays usable. The defaults
// fill every request after a short delay, so the game plays without a network; a JSON file
// changes any of it (see LoadAdBehaviourFile for the shape).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AdFormatBehaviour {
    bool fill = true;                 // false: every load fails with the code below
    double latencySeconds = 1.0;      // real seconds from a request to its answer
    int failureCode = 204;            // reported when fill is false
    std::string failureMessage = "No fill";
    bool rewardGranted = true;        // rewarded formats: a close pays the reward...
    double countdownSeconds = 5.0;    // ...once the ad has been on screen this long
    double expirySeconds = 0.0;       // a loaded ad stops being ready this long after its load; 0 never
    double revenue = 0.01;            // US dollars per impression
    bool emptyAnswer = false;         // second network's full-screen loads: answer with no ad and no error
};

// What the file says about one ad unit, over its format's behaviour: only the keys it names.
struct AdUnitBehaviour {
    std::optional<bool> fill;
    std::optional<double> latencySeconds;
    std::optional<int> failureCode;
    std::optional<std::string> failureMessage;
    std::optional<bool> rewardGranted;
    std::optional<double> countdownSeconds;
    std::optional<double> expirySeconds;
    std::optional<double> revenue;
    std::optional<bool> emptyAnswer;

    AdFormatBehaviour AppliedTo(AdFormatBehaviour format) const;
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
    AdFormatBehaviour appOpen = WithExpiry(AdFormatBehaviour{}, 4.0 * 3600.0);

    // Second network formats and the adapters its start-up reports. That network says "no fill"
    // with code 3.
    AdFormatBehaviour secondBanner = WithCode(AdFormatBehaviour{}, 3);
    AdFormatBehaviour secondInterstitial = WithCode(AdFormatBehaviour{}, 3);
    AdFormatBehaviour secondAppOpen = WithExpiry(WithCode(AdFormatBehaviour{}, 3), 4.0 * 3600.0);
    std::vector<AdapterBehaviour> secondAdapters{{"MobileAds", true, "Ready"}};

    // Per ad unit, over the unit's format: "banner 1 loads, banner 2 fails".
    std::map<std::string, AdUnitBehaviour, std::less<>> units;
    // The format's behaviour with the unit's own keys applied.
    AdFormatBehaviour ForUnit(const AdFormatBehaviour& format, std::string_view unit) const;

    // Remote configuration: the values a fetch "receives" while the network is reachable, as
    // a JSON object text ({} when the file gives none), the fetch latency and an optional
    // start-up failure message (empty: the start-up succeeds).
    std::string remoteValuesJson = "{}";
    double remoteFetchLatencySeconds = 0.3;
    std::string remoteInitFailure;

private:
    static AdFormatBehaviour WithCode(AdFormatBehaviour f, int code) {
        f.failureCode = code;
        return f;
    }
    static AdFormatBehaviour WithExpiry(AdFormatBehaviour f, double seconds) {
        f.expirySeconds = seconds;
        return f;
    }
};

// Reads a behaviour file. The shape, every key optional:
//   { "initLatencySeconds": 0.2, "networkName": "...", "countryCode": "US",
//     "revenuePrecision": "estimated", "rewardLabel": "coins", "rewardAmount": 1,
//     "banner" | "mrec" | "interstitial" | "rewarded" | "appOpen" |
//     "secondBanner" | "secondInterstitial" | "secondAppOpen":
//         { "fill": true, "latencySeconds": 1, "failureCode": 204, "failureMessage": "No fill",
//           "rewardGranted": true, "countdownSeconds": 5, "expirySeconds": 0, "revenue": 0.01,
//           "emptyAnswer": false },
//     "units": { "<ad unit id>": { any of the format keys above }, ... },
//     "secondAdapters": [ { "name": "...", "ready": true, "description": "..." } ],
//     "remoteConfig": { "values": { "key": value, ... }, "fetchLatencySeconds": 0.3,
//                       "initFailure": "" } }
// A missing or unreadable file (also a FIFO, a folder or a device, and anything over 1 MiB),
// bad JSON, an unknown format key or a value of the wrong type (a negative time, a number that
// is not finite, a whole number outside the 32-bit range) logs one warning naming the file and
// the problem, and returns false with `out` set to the defaults.
bool LoadAdBehaviourFile(const std::string& path, AdBehaviour& out);
// The same for a JSON text; `origin` names it in the warning.
bool ParseAdBehaviour(std::string_view json, std::string_view origin, AdBehaviour& out);

}  // namespace engine
