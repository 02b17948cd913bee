#pragma once
// Small steps that the order's components (the cycle, the restaurant, the bags, the customer,
// the two areas) share: showing things that may be unset, the tutorial flags, the on-foot route
// line, the shared HUD buttons that zones wire at run time and the walk of a cook or a customer. Each is a no-op on what is missing.
#include <functional>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Button;
class Outline;
class Transform;
}  // namespace engine

namespace order_steps {

void Show(const engine::Ref<engine::GameObject>& object, bool shown);
void Enable(const engine::Ref<engine::Outline>& outline, bool enabled);

// A tutorial flag of the preference store (absent reads 0).
bool FlagUnset(std::string_view key);
// Sets the flag to 1 and saves the store at once.
void SetFlag(std::string_view key);
// Shows `hint` while its flag is unset, hides it once set.
void ShowHintUntil(const engine::Ref<engine::GameObject>& hint, std::string_view key);

// The carry test (the hand-held bag shown in the hierarchy); false without an on-foot player.
bool PlayerCarriesFood();
// The on-foot route line's destination; nothing without the player or its line.
void PointRouteLineAt(engine::Transform* destination);
// The route line to the equipped vehicle's object; an index that selects nothing leaves it.
void PointRouteLineAtVehicle();

// The Button on a shared HUD button object (the pick, bag and hand-over buttons), or null.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object);

// The walk of a cook or a customer: stops the tweens on `person` where they are, turns it to
// face `target` (height dropped; a target straight above or below keeps the facing) over
// 0.25 s, walks there at 2 m/s and turns to the target's rotation over 0.15 s; `done` runs at
// the end, unless `owner` is gone by then.
void WalkTo(engine::Transform* person, engine::Transform* target, const engine::Object* owner,
            std::function<void()> done);

}  // namespace order_steps
