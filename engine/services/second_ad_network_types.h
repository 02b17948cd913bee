#pragma once
// Records of the second ad network stand-in: the start-up status with its adapters, the empty
// request every load takes, load and show errors, paid values and the banner's sizes and
// positions.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class SecondAdapterState : int {
    NotReady = 0,
    Ready = 1,
};

struct SecondAdapterStatus {
    SecondAdapterState initializationState = SecondAdapterState::NotReady;
    std::string description;
};

struct SecondAdapterEntry {
    std::string className;
    SecondAdapterStatus status;
};

// Handed to the start-up completion. The adapters keep the order the behaviour file lists them in.
struct SecondInitializationStatus {
    std::vector<SecondAdapterEntry> adapters;

    const std::vector<SecondAdapterEntry>& adapterStatusMap() const { return adapters; }
    // The entry for that class name, null when there is none.
    const SecondAdapterStatus* Find(const std::string& className) const;
};

// Targeting would go here; the stand-in serves every request alike, so a request is empty.
struct SecondAdRequest {};

// Load errors carry the behaviour's failure code and message; show errors one of the codes below.
struct SecondAdError {
    static constexpr int kInternalError = 0;
    static constexpr int kNoFill = 3;
    static constexpr int kNotInitialized = 8;
    static constexpr int kAdReused = 10;        // shown once already
    static constexpr int kAdNotReady = 11;      // expired or destroyed
    static constexpr int kAnotherAdShowing = 12;

    int code = kInternalError;
    std::string message;
    std::string domain = "placeholder";
};

enum class SecondAdPrecision : int {
    Unknown = 0,
    Estimated = 1,
    PublisherProvided = 2,
    Precise = 3,
};
// From the behaviour file's text: "exact", "estimated", "publisher_defined"; anything else Unknown.
SecondAdPrecision SecondAdPrecisionFromText(const std::string& text);

// What one paid event reports: the amount in millionths of the currency.
struct SecondAdValue {
    std::string currencyCode = "USD";
    std::int64_t valueMicros = 0;
    SecondAdPrecision precision = SecondAdPrecision::Unknown;
};

// The seven banner positions, with the network's own numbers.
enum class SecondAdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};
const char* SecondAdPositionName(SecondAdPosition position);

// Banner sizes in density-independent pixels. A width of kFullWidth spans the screen.
struct SecondAdSize {
    static constexpr int kFullWidth = -1;
    enum class Kind { Fixed, Smart, AnchoredAdaptive };

    int width = 320;
    int height = 50;
    Kind kind = Kind::Fixed;

    static SecondAdSize Banner() { return {320, 50, Kind::Fixed}; }
    static SecondAdSize Leaderboard() { return {728, 90, Kind::Fixed}; }
    static SecondAdSize SmartBanner() { return {kFullWidth, 50, Kind::Smart}; }
    // The anchored adaptive banner for the current orientation, `width` wide (or full width);
    // its height grows with the width between 50 and 90.
    static SecondAdSize AnchoredAdaptive(int width);

    bool operator==(const SecondAdSize&) const = default;
};

}  // namespace engine
