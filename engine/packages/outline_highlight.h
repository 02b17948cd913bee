#pragma once
// A highlight around an object: while enabled, every mesh below it is drawn a second time as a
// shell pushed out along its normals, in one flat colour, with its faces turned inside out so
// only the rim that sticks out behind the object shows (the front faces of the object hide the
// rest). The shells are child objects made the first time the outline is enabled; enabling
// and disabling only shows and hides them.
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/material.h"
#include "engine/math/color.h"

namespace engine {

class GameObject;

class Outline final : public Component {
public:
    Color outlineColor() const { return color_; }
    void setOutlineColor(const Color& color);
    float outlineWidth() const { return width_; }
    // Metres; negative or non-finite values are refused with a warning. Rebuilds made shells.
    void setOutlineWidth(float metres);

    // The shells made so far (one per mesh renderer found below this object).
    int shellCount() const;
    bool shellsVisible() const;
    GameObject* shell(int index) const;  // null for a bad index
    // Finds the meshes below this object again (after models were swapped).
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

private:
    void BuildShells();
    void DestroyShells();
    void SetShellsActive(bool on);

    Color color_{1.0f, 0.85f, 0.1f, 1};
    float width_ = 0.03f;
    MaterialPtr material_;
    std::vector<Ref<GameObject>> shells_;
    bool built_ = false;
};

}  // namespace engine
