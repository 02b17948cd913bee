/*
 * Runs onClick for a left click on an active, interactable button, and reports its listener counts
 * to the inspector.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Tested at the click itself, as the state may have changed since the press.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Inspect(Inspector& in) {
    InspectSelectable(in);
    in.Field("onClick.persistent", onClick.GetPersistentEventCount());
    in.Field("onClick.runtime", onClick.runtimeListenerCount());
}

}  // namespace engine
