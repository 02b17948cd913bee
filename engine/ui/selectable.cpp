/*
 * Works out an element's selection state from its flags and pointer counts and writes the matching
 * colour to the target graphic's tint. Setters and pointer events change their field first and
 * then call RefreshTint, which derives the state anew. The state itself is not stored, so a change
 * outside this class shows only after another RefreshTint.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void Selectable::setInteractable(bool value) {
    interactable_ = value;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && GroupInteractableOf(*gameObject());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    // Also reached when the assigned graphic has been destroyed, since its handle then reads null.
    return GetComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    RefreshTint();
}

void Selectable::setColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshTint();
}

void Selectable::setTransition(SelectionTransition t) {
    transition_ = t;
    RefreshTint();
}

SelectionState Selectable::currentSelectionState() const {
    // The order is the precedence: disabled hides a press, and a press hides hovering. Releasing
    // over a hovered element therefore falls back to Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressCount_ > 0) return SelectionState::Pressed;
    if (hoverCount_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshTint() {
    if (transition_ != SelectionTransition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    // With the default colours a press gives a tint of 0.7843, so a colour channel of 0.5 is drawn
    // at about 0.39.
    g->setTint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    // Counted even while not interactable, so the later release balances it.
    ++pressCount_;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    // OnDisable may have zeroed the count under a held pointer. Without the floor its release
    // would leave -1, and the next press would only reach 0 and not show.
    pressCount_ = std::max(0, pressCount_ - 1);
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    ++hoverCount_;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    hoverCount_ = std::max(0, hoverCount_ - 1);
    RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

// Hidden, it forgets the pointers on it: a release that still arrives (the press is captured)
// finds nothing to undo, and it shows normal when shown again.
void Selectable::OnDisable() {
    pressCount_ = 0;
    hoverCount_ = 0;
    // Writes the normal colour directly, because RefreshTint would pick the disabled one for an
    // element that is not interactable.
    if (transition_ == SelectionTransition::ColorTint)
        if (Graphic* g = targetGraphic()) g->setTint(colors_.normalColor * colors_.colorMultiplier);
}

void Selectable::InspectSelectable(Inspector& in) {
    in.Field("interactable", interactable_);
    in.Field("transition", transition_ == SelectionTransition::ColorTint ? "ColorTint" : "None");
    // The assigned handle is shown, not the fallback that targetGraphic() may return.
    in.Field("targetGraphic", targetGraphic_);
    in.BeginGroup("colors");
    in.Field("normalColor", colors_.normalColor);
    in.Field("highlightedColor", colors_.highlightedColor);
    in.Field("pressedColor", colors_.pressedColor);
    in.Field("disabledColor", colors_.disabledColor);
    in.Field("colorMultiplier", colors_.colorMultiplier);
    in.Field("fadeDuration", colors_.fadeDuration);
    in.EndGroup();
}

}  // namespace engine
