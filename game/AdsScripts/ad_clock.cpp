/*
 * Serves UTC and local time from the machine's clock, or from a single pinned moment and offset
 * that SetForTests stores. Both readers check the same pin, so pinning 12:00 with an offset of
 * 3600 s makes LocalNow 13:00 whatever the machine's zone.
 */
#include "game/AdsScripts/ad_clock.h"

#include <ctime>

namespace {

struct Pinned {
    std::optional<AdClock::TimePoint> utc;
    std::chrono::seconds offset{0};
};

Pinned& pinned() {
    static Pinned p;
    return p;
}

std::chrono::seconds MachineOffset(AdClock::TimePoint utc) {
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    // When the conversion fails the offset is zero, so LocalNow then equals UtcNow.
    if (!localtime_r(&t, &local)) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace

AdClock::TimePoint AdClock::UtcNow() {
    if (pinned().utc) return *pinned().utc;
    return std::chrono::system_clock::now();
}

AdClock::TimePoint AdClock::LocalNow() {
    const TimePoint utc = UtcNow();
    if (pinned().utc) return utc + pinned().offset;
    return utc + MachineOffset(utc);
}

void AdClock::SetForTests(std::optional<TimePoint> utcNow, std::chrono::seconds localOffset) {
    pinned().utc = utcNow;
    pinned().offset = localOffset;
}

void AdClock::AdvanceForTests(Duration by) {
    if (pinned().utc) *pinned().utc += by;
}
