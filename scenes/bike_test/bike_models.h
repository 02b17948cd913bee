#pragma once
// The bikes' own tunings in one table: paint, top speed, pull and the speeds at which the gears
// shift. Every scene that builds bikes takes them from here (the test ground's three; the city's
// seven add theirs below), so a bike rides, shifts and sounds the same wherever it is ridden.
//
// Gear n is engaged above the n-th threshold (the controller counts the thresholds exceeded);
// the engine note climbs through each gear's band and falls back at each shift, and the drive
// pauses 0.3 s on every shift under throttle. The thresholds are spread over the speeds a bike
// reaches on the test ground's straight, about a tenth of its top speed apart, so a ride goes
// through the gears; the top gear runs from the last threshold to the top speed.
#include <array>

#include "engine/math/color.h"

namespace scenes::bike_test {

struct BikeModel {
    const char* name;                // the bike's object name
    engine::Color paint;
    float maxSpeed;                  // m/s
    float acceleration;              // m/s^2 at standstill (the controller's curve takes it down with speed)
    std::array<int, 5> gearSpeeds;   // m/s
};

inline constexpr BikeModel kStreetBike{"Torvik_ProStreet", {0.82f, 0.12f, 0.10f, 1}, 80, 10, {8, 16, 24, 32, 40}};
inline constexpr BikeModel kSportBike{"Torvik_ProSport", {0.12f, 0.32f, 0.80f, 1}, 95, 13, {10, 19, 28, 38, 48}};
inline constexpr BikeModel kTrailBike{"Torvik_ProTrail", {0.85f, 0.62f, 0.10f, 1}, 60, 8, {6, 12, 18, 24, 30}};

}  // namespace scenes::bike_test
