#pragma once
// The wall clock the ad manager's spacing tests and the app-open expiry read: UTC for the
// interstitial and app-open spacing stamps, local time for when a loaded app-open ad expires.
// One small seam so that tests can stand the clock still or move it by exactly 10.5 s, and so
// that the engine's own clock can take over here without touching the ad code.
#include <chrono>
#include <optional>

struct AdClock {
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = TimePoint::duration;

    static TimePoint UtcNow();
    // UTC shifted by the machine's offset from UTC (or the pinned offset).
    static TimePoint LocalNow();

    // Tests: pin UTC now (nullopt returns to the machine's clock) and the local offset.
    static void SetForTests(std::optional<TimePoint> utcNow, std::chrono::seconds localOffset = {});
    // Moves a pinned clock on; does nothing while the machine's clock is in use.
    static void AdvanceForTests(Duration by);
};
