/*
 * Turns pointer presses and releases into one hold: presses are collected as pointer ids in a
 * small fixed array, and the release that leaves it empty ends the hold.
 */
#include "game/bike/ui_button_torvik_pro.h"

#include "engine/ui/pointer_event_data.h"

namespace Torvik_Pro {

int UiButton_Torvik_Pro::IndexOf(int pointerId) const {
    for (int i = 0; i < pointerCount_; ++i)
        if (pointers_[static_cast<size_t>(i)] == pointerId) return i;
    return -1;
}

void UiButton_Torvik_Pro::OnPointerDown(engine::PointerEventData& eventData) {
    // A repeated press of a known pointer is not stored twice, or one release would leave a stale
    // id behind.
    if (IndexOf(eventData.pointerId) < 0 && pointerCount_ < kMaxPointers)
        pointers_[static_cast<size_t>(pointerCount_++)] = eventData.pointerId;
    const bool starts = !isPressed;
    isPressed = true;
    if (!starts) return;
    ++holdCount_;
    onButtonDown.Invoke();
}

void UiButton_Torvik_Pro::OnPointerUp(engine::PointerEventData& eventData) {
    const int i = IndexOf(eventData.pointerId);
    if (i >= 0) {
        // Order does not matter: the last slot fills the hole.
        pointers_[static_cast<size_t>(i)] = pointers_[static_cast<size_t>(pointerCount_ - 1)];
        --pointerCount_;
    }
    // A release of an unknown pointer while others hold changes nothing; one that comes when
    // nothing is pressed raises no event.
    if (pointerCount_ > 0 || !isPressed) return;
    isPressed = false;
    onButtonUp.Invoke();
}

void UiButton_Torvik_Pro::Inspect(engine::Inspector& in) {
    in.Field("isPressed", isPressed);
    in.Field("heldPointers", pointerCount_);
    in.Field("onButtonDown", onButtonDown.GetPersistentEventCount() + onButtonDown.runtimeListenerCount());
    in.Field("onButtonUp", onButtonUp.GetPersistentEventCount() + onButtonUp.runtimeListenerCount());
}

}  // namespace Torvik_Pro
