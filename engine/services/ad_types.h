#pragma once
// Records that the ad stand-ins hand to their listeners, shared by both networks.
#include <string>

namespace engine {

// Error codes of the mediation stand-in. Values outside the list (a configured code) are kept
// as they are and named "Code<n>".
enum class AdErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    NoNetwork = -1009,
    NetworkTimeout = -1001,
    NotInitialized = -5601,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
std::string AdErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

// What a listener learns about the ad that an event is about.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;          // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string networkName;       // the network that served it
    std::string networkPlacement;
    std::string placement;         // the placement name passed to the show call
    std::string creativeIdentifier;
    std::string revenuePrecision;  // "exact", "estimated", "publisher_defined" or "undefined"
    std::string countryCode;       // two letters
    double revenue = 0.0;          // US dollars for this impression
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The nine screen positions of the mediation stand-in's banners and medium rectangles.
enum class AdScreenPosition : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
const char* AdScreenPositionName(AdScreenPosition position);

}  // namespace engine
