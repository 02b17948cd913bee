#pragma once
// Opacity and interaction of an element and everything below it. Groups combine down the
// hierarchy (alphas multiply, flags and together) unless a group ignores its parents. A group
// whose combined alpha is 0, or that does not block raycasts, lets every pointer through: its
// elements receive none.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    // Clamped to 0..1; NaN is refused with a warning.
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool value);

    void Inspect(Inspector& in) override;

private:
    void RefreshSelectables();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
