/*
 * Funnels clicks and both setters through Set, which stores the state, updates the graphic and
 * then tells the listeners if asked.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    UpdateGraphic();
}

void Toggle::Set(bool value, bool notify) {
    // Setting the current value ends here, so a listener that sets the same state again causes no
    // further call.
    if (isOn_ == value) return;
    isOn_ = value;
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Set may never have run, so the graphic is matched to the stored state here.
    UpdateGraphic();
}

void Toggle::Inspect(Inspector& in) {
    InspectSelectable(in);
    in.Field("isOn", isOn_);
    in.Field("graphic", graphic_);
    in.Field("onValueChanged.persistent", onValueChanged.GetPersistentEventCount());
}

}  // namespace engine
