/*
 * Free functions, without state of their own, that the order's components call to touch scene
 * objects, tutorial flags, the route line and a walking person. Each looks up its reference or
 * singleton at the moment of the call and tests it, so callers pass unset fields without checking.
 * Flags go through the preference store, and a walk reports back through a callback.
 */
#include "game/Scripts/order_steps.h"

#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/packages/outline_highlight.h"
#include "engine/packages/path_line_drawer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/third_person_controller.h"

namespace order_steps {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

void Enable(const engine::Ref<engine::Outline>& outline, bool enabled) {
    if (engine::Outline* o = outline.get()) o->setEnabled(enabled);
}

bool FlagUnset(std::string_view key) { return engine::Prefs().GetInt(key, 0) == 0; }

void SetFlag(std::string_view key) {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(key, 1);
    prefs.Save();
}

void ShowHintUntil(const engine::Ref<engine::GameObject>& hint, std::string_view key) { Show(hint, FlagUnset(key)); }

bool PlayerCarriesFood() {
    const ThirdPersonController* player = ThirdPersonController::instance.get();
    return player && player->IsCarryingFood();
}

void PointRouteLineAt(engine::Transform* destination) {
    ThirdPersonController* player = ThirdPersonController::instance.get();
    engine::NavMeshPathLine* line = player ? player->playerPathDraw.get() : nullptr;
    // A null destination is ignored rather than passed on, so the line keeps the one it had.
    if (line && destination) line->SetDestination(destination);
}

void PointRouteLineAtVehicle() {
    if (engine::GameObject* vehicle = GameManager::Equipped().object()) PointRouteLineAt(vehicle->transform());
}

engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = object.get();
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

void WalkTo(engine::Transform* person, engine::Transform* target, const engine::Object* owner,
            std::function<void()> done) {
    if (!person || !target) {
        // With nobody to move or nowhere to go, `done` runs at once, inside this call. Callers
        // must therefore set up whatever `done` changes before they call.
        if (done) done();
        return;
    }
    engine::Tweens::Kill(person);
    engine::Vector3 flat = target->position() - person->position();
    flat.y = 0;
    // Below a squared length of 0.0001, about 1 cm, the flat offset gives no usable direction to
    // look along.
    const engine::Quaternion facing =
        flat.sqrMagnitude() > 0.0001f ? engine::Quaternion::LookRotation(flat, engine::Vector3::up()) : person->rotation();
    // The full distance, height included, sets the duration: 3 m takes 1.5 s, so with both turns
    // the sequence lasts 1.9 s. The target's position is read now, so one that moves later is not
    // followed.
    const float distance = engine::Vector3::Distance(person->position(), target->position());
    constexpr float kSecondsPerMetre = 0.5f;
    engine::Tweens::Sequence()
        .Append(engine::Tweens::RotateQuaternion(person, facing, 0.25f).SetEase(engine::Ease::OutSine))
        .Append(engine::Tweens::Move(person, target->position(), kSecondsPerMetre * distance).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::RotateQuaternion(person, target->rotation(), 0.15f).SetEase(engine::Ease::OutSine))
        .OnComplete(std::move(done))
        .SetLink(owner);
}

}  // namespace order_steps
