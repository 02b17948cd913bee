/*
 * Turns grid indices into ground positions: a block's span between streets is narrowed by its
 * pavement, then split into two lots along each axis. LotOf picks a site's lot, DoorOf puts the
 * door on that lot's front, and InFrontOf steps out from the door. Nothing is stored, so the
 * results follow the header's constants.
 */
#include "scenes/gameplay/city_layout.h"

namespace scenes::gameplay {

namespace {

using L = CityLayout;
constexpr float kLotGap = 2;  // between the two lots of a block, each way

// The block's inside, within its pavement, along one axis.
L::Span Inner(const L::Span& block) { return {block.low + L::kPavement, block.high - L::kPavement}; }
// Block 0 along x spans -90 to -54, inside -87 to -57, so its lots are 14 wide: -87 to -73 and -71
// to -57.
L::Span LotSpan(const L::Span& block, int i) {
    const L::Span in = Inner(block);
    const float size = (in.size() - kLotGap) * 0.5f;
    const float low = in.low + static_cast<float>(i) * (size + kLotGap);
    return {low, low + size};
}

}  // namespace

Vector3 LotCentre(const Lot& lot) {
    return {LotSpan(L::BlockX(lot.blockX), lot.ix).centre(), 0, LotSpan(L::BlockZ(lot.blockZ), lot.iz).centre()};
}

// The axes can differ: blocks beside the wider main road get lots 13 deep along z, against 14
// along x.
float LotSize(const Lot& lot, bool alongX) {
    return alongX ? LotSpan(L::BlockX(lot.blockX), lot.ix).size() : LotSpan(L::BlockZ(lot.blockZ), lot.iz).size();
}

// The side fixes the index across the front; the slot chooses along it.
Lot LotOf(const Site& site) {
    switch (site.side) {
        case Side::North: return {site.blockX, site.blockZ, site.slot, 1};
        case Side::South: return {site.blockX, site.blockZ, site.slot, 0};
        case Side::East: return {site.blockX, site.blockZ, 1, site.slot};
        case Side::West: return {site.blockX, site.blockZ, 0, site.slot};
    }
    return {site.blockX, site.blockZ, 0, 0};
}

Vector3 DoorOf(const Site& site) {
    const Vector3 centre = LotCentre(LotOf(site));
    const L::Span bx = Inner(L::BlockX(site.blockX)), bz = Inner(L::BlockZ(site.blockZ));
    switch (site.side) {
        case Side::North: return {centre.x, 0, bz.high};
        case Side::South: return {centre.x, 0, bz.low};
        case Side::East: return {bx.high, 0, centre.z};
        case Side::West: return {bx.low, 0, centre.z};
    }
    return centre;
}

// With a 3 m pavement, 1.4 stays on it and 6.5 lands 3.5 m into the street.
Vector3 InFrontOf(const Site& site, float out) {
    const Vector3 door = DoorOf(site);
    switch (site.side) {
        case Side::North: return door + Vector3(0, 0, out);
        case Side::South: return door + Vector3(0, 0, -out);
        case Side::East: return door + Vector3(out, 0, 0);
        case Side::West: return door + Vector3(-out, 0, 0);
    }
    return door;
}

bool IsPlaceLot(const Lot& lot) {
    auto same = [&](const Lot& o) {
        return o.blockX == lot.blockX && o.blockZ == lot.blockZ && o.ix == lot.ix && o.iz == lot.iz;
    };
    for (const Site& s : kRestaurants)
        if (same(LotOf(s))) return true;
    for (const Site& s : kCustomers)
        if (same(LotOf(s))) return true;
    for (const FuelSite& f : kFuelStations)
        if (same(f.lot)) return true;
    return false;
}

}  // namespace scenes::gameplay
