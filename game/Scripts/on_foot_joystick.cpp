/*
 * Turns touches into a move vector. Press and drag go through Follow, which maps a screen point to
 * a vector no longer than 1; release and disabling send zero. Both ways end in Apply, which sets
 * the knob and the character's input from the same value so they stay in step. held_ and
 * pointerId_ keep other fingers' drags and releases out.
 */
#include "game/Scripts/on_foot_joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/packages/character_controller.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/Scripts/ui_manager.h"

void OnFootJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    held_ = true;
    pointerId_ = eventData.pointerId;
    eventData.useDragThreshold = false;  // the press is the first drag
    Follow(eventData.position);
    engine::Prefs().SetInt(kUseJoystickKey, 1);
    engine::Prefs().Save();
    if (UIManager* ui = UIManager::Instance.get())
        if (engine::GameObject* hint = ui->useJoystick.get()) hint->SetActive(false);
}

void OnFootJoystick::OnDrag(engine::PointerEventData& eventData) {
    if (held_ && eventData.pointerId == pointerId_) Follow(eventData.position);
}

void OnFootJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    if (!held_ || eventData.pointerId != pointerId_) return;
    held_ = false;
    Apply({});
}

// Hidden (mounting a vehicle) with a finger still down: the walk must not carry on.
void OnFootJoystick::OnDisable() {
    held_ = false;
    Apply({});
}

void OnFootJoystick::Follow(engine::Vector2 screenPoint) {
    auto* base = GetComponent<engine::RectTransform>();
    engine::Vector2 local;
    // Rules out a zero radius before the division below; on this return the last move stays in
    // force.
    if (!base || !base->ScreenPointToLocalPoint(screenPoint, local) || radius <= 0) return;
    // The base's centre, wherever its pivot is.
    const engine::Rect r = base->rect();
    local = local - engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    engine::Vector2 m = local / radius;
    // With radius 80, a finger at (40, 0) gives (0.5, 0). One at (120, 160) gives (1.5, 2), cut to
    // (0.6, 0.8), and the knob stops on the rim at (48, 64).
    if (m.sqrMagnitude() > 1) m = m.normalized();
    Apply(m);
}

void OnFootJoystick::Apply(engine::Vector2 move) {
    move_ = move;
    if (engine::RectTransform* k = knob.get()) k->setAnchoredPosition(move * radius);
    if (engine::ThirdPersonCharacter* c = character.get()) c->input.move = move;
}

void OnFootJoystick::Inspect(engine::Inspector& in) {
    in.Field("character", character, engine::Required);
    in.Field("knob", knob);
    in.Field("radius", radius);
    in.Field("move", move_);
}
