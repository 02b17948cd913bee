#pragma once
// Where everything of the "Gameplay" city stands: one place for the numbers every part of the
// builder and the scene tests share. Metres, world axes (x east, y up, z north); a yaw of 0
// faces north (+z), 90 east.
//
// The city is a grid: five streets each way (the east-west one through the middle is the main
// road, wider), sixteen blocks between them with a pavement round each, and a wall round the
// whole. Streets and pavements are drawn on one flat ground, so nothing catches a wheel; only
// buildings, trees, poles, pumps and the wall stand up from it.
#include <array>

#include "engine/math/vector3.h"

namespace scenes::gameplay {

using engine::Vector3;

struct CityLayout {
    // Street centre lines, the same both ways.
    static constexpr std::array<float, 5> kStreets{-96, -48, 0, 48, 96};
    static constexpr int kMainRoadIndex = 2;  // the east-west street at z = 0
    static constexpr float kStreetWidth = 12;
    static constexpr float kMainRoadWidth = 16;
    static constexpr float kPavement = 3;  // round every block, inside its edge
    // The wall round the city: its inner face at kWallInner, kWallThickness thick, kWallHeight high.
    static constexpr float kWallInner = 108;
    static constexpr float kWallThickness = 3;
    static constexpr float kWallHeight = 3.5f;
    // The ground reaches well past the wall (so nothing seen over it ends in a void).
    static constexpr float kGroundHalfSize = 200;

    // Width of the east-west street at index i (along x) and the north-south one (along z).
    static constexpr float EastWestWidth(int i) { return i == kMainRoadIndex ? kMainRoadWidth : kStreetWidth; }
    static constexpr float NorthSouthWidth(int) { return kStreetWidth; }

    // A block's extent between the streets on either side: i in 0..3 between street i and i+1.
    struct Span {
        float low, high;
        constexpr float centre() const { return (low + high) * 0.5f; }
        constexpr float size() const { return high - low; }
    };
    static constexpr Span BlockX(int i) {
        return {kStreets[static_cast<size_t>(i)] + NorthSouthWidth(i) * 0.5f,
                kStreets[static_cast<size_t>(i) + 1] - NorthSouthWidth(i + 1) * 0.5f};
    }
    static constexpr Span BlockZ(int i) {
        return {kStreets[static_cast<size_t>(i)] + EastWestWidth(i) * 0.5f,
                kStreets[static_cast<size_t>(i) + 1] - EastWestWidth(i + 1) * 0.5f};
    }
    static constexpr int kBlocksPerSide = 4;

    // Where the equipped vehicle starts: on the main road, heading east; the on-foot player
    // stands on the pavement a few steps behind it.
    static constexpr Vector3 kStartPoint{-22, 0, -3.5f};
    static constexpr float kStartYaw = 90;
    static constexpr Vector3 kPlayerStart{-25, 0, -9.2f};
    static constexpr float kPlayerStartYaw = 90;
};

// Each block's inside (within its pavement) is four lots, 2 x 2: lot (ix, iz) with ix 0 west,
// 1 east and iz 0 south, 1 north.
enum class Side { North, East, South, West };
struct Lot {
    int blockX, blockZ;  // 0..3
    int ix, iz;          // 0..1
};
constexpr float Yaw(Side side) {
    return side == Side::North ? 0.0f : side == Side::East ? 90.0f : side == Side::South ? 180.0f : 270.0f;
}
// The lot's centre on the ground and its size (both ways; lots are square enough to share one).
Vector3 LotCentre(const Lot& lot);
float LotSize(const Lot& lot, bool alongX);

// A door on a block's edge facing the street: a restaurant's or a customer's house. The lot it
// opens from is the one on that side, `slot` 0 the west (or south) one.
struct Site {
    const char* name;
    int blockX, blockZ;
    Side side;
    int slot;
};
Lot LotOf(const Site& site);
// The door: the middle of the lot's front, on the inner edge of the pavement.
Vector3 DoorOf(const Site& site);
inline float YawOf(const Site& site) { return Yaw(site.side); }
// A point `out` metres from the door toward the street: within the pavement's width it is on
// the pavement, past it on the street.
Vector3 InFrontOf(const Site& site, float out);

// Five restaurants and five customers' houses spread over the map; order i picks up at
// restaurant i and delivers to customer i (each pair crosses the city).
inline constexpr int kOrderCount = 5;
inline constexpr std::array<Site, kOrderCount> kRestaurants{{
    {"Pizzeria", 1, 2, Side::South, 0},
    {"BurgerBar", 3, 1, Side::West, 0},
    {"NoodleHouse", 0, 3, Side::East, 1},
    {"TacoStand", 2, 0, Side::North, 0},
    {"SushiBar", 3, 3, Side::South, 1},
}};
inline constexpr std::array<Site, kOrderCount> kCustomers{{
    {"GreenHouse", 2, 3, Side::West, 1},
    {"CornerFlat", 0, 1, Side::North, 1},
    {"BlueCottage", 3, 2, Side::North, 1},
    {"RedTerrace", 1, 0, Side::West, 0},
    {"ParkVilla", 1, 3, Side::North, 0},
}};

// Fuel stations: an open lot with the pump island under a canopy; the pump zone covers the
// forecourt, which opens onto the street on `side`.
struct FuelSite {
    const char* name;
    Lot lot;
    Side side;
};
inline constexpr std::array<FuelSite, 2> kFuelStations{{
    {"FuelStation_East", {2, 2, 1, 0}, Side::South},
    {"FuelStation_West", {0, 0, 1, 1}, Side::North},
}};

// Whether a lot is taken by a place (restaurant, house, fuel station) rather than a plain building.
bool IsPlaceLot(const Lot& lot);

// Stop points across the main road (z = 0), west to east; each hands over to the next.
inline constexpr std::array<float, 3> kStopPointsX{-66, 14, 66};

}  // namespace scenes::gameplay
