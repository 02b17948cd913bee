/*
 * Holds a group's opacity and interaction flags and keeps them valid. The two flags that decide
 * whether controls below respond pass through RefreshSelectables when they change, so those
 * controls are retinted at once, while the alpha is only stored for others to read.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    if (std::isnan(alpha)) {
        // Every comparison with NaN is false, so clamping is no defence against it; the old alpha
        // stays in force.
        Log::Warning(Log::Str("CanvasGroup '", name(), "': NaN alpha refused"));
        return;
    }
    alpha_ = Mathf::Clamp01(alpha);
}

void CanvasGroup::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    RefreshSelectables();
}

void CanvasGroup::setIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    RefreshSelectables();
}

// The selectables below show the disabled colour from now on, not at their next pointer event.
void CanvasGroup::RefreshSelectables() {
    // A group not attached to an object has nothing below it to retint.
    if (!gameObject()) return;
    std::vector<Selectable*> below;
    gameObject()->GetComponentsInChildren(below, true);
    for (Selectable* s : below) s->RefreshTint();
}

void CanvasGroup::Inspect(Inspector& in) {
    in.Field("alpha", alpha_);
    in.Field("interactable", interactable_);
    in.Field("blocksRaycasts", blocksRaycasts_);
    in.Field("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
