/*
 * Gives readable names to error codes and screen positions, with a fallback for numbers outside
 * either enum's list.
 */
#include "engine/services/ad_types.h"

#include "engine/core/log.h"

namespace engine {

std::string AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified: return "Unspecified";
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NoNetwork: return "NoNetwork";
        case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
        case AdErrorCode::NotInitialized: return "NotInitialized";
        case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    }
    // A configured code of 3 ends up here as "Code3". Without a default case, compilers can warn
    // about an unhandled enumerator.
    return Log::Str("Code", static_cast<int>(code));
}

const char* AdScreenPositionName(AdScreenPosition position) {
    static const char* const kNames[] = {"TopLeft", "TopCenter", "TopRight", "Centered", "CenterLeft",
                                         "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
    // The enum's number is the index, so kNames must keep AdScreenPosition's order.
    const int i = static_cast<int>(position);
    return i >= 0 && i < 9 ? kNames[i] : "Unknown";
}

}  // namespace engine
