#pragma once
// Holding and releasing the equipped vehicle by its rigid body's linear damping (40 holds a
// bike, 20 a van, 0 releases), and the hold step of the brake zones, which also swaps the
// riding HUD for the mount button. Every step goes through the hub's bounded vehicle lookup, so
// an index that selects nothing does nothing.
class UIManager;

namespace vehicle_hold {

inline constexpr float kBikeHoldDamping = 40;
inline constexpr float kVanHoldDamping = 20;

// The equipped vehicle's linear damping becomes 40 (a bike) or 20 (a van).
void BrakeEquipped();
// The equipped vehicle's linear damping becomes 0.
void ReleaseEquipped();
// Whether a zone holds the equipped vehicle now (its damping is its kind's hold value).
bool EquippedHeld();
// A zone's hold: brake the equipped vehicle; for a bike the riding HUD turns invisible and the
// mount button shows, for a van its pedals hide and the van button shows.
void HoldStep();

}  // namespace vehicle_hold
