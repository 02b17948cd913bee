#pragma once
// An icon on the minimap for the object it sits on: a flat coloured quad on the minimap layer,
// floating above the object and turning with its heading. The icon lives on its own root object
// (so the object's pitch, roll and scale never tilt it); it is shown while this component is
// enabled and its object active, and destroyed with the component.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class GameObject;
class MeshRenderer;

class MinimapItem final : public Component {
public:
    // ---- authored values (read when the icon is made, and by Refresh) ----
    Color color{0.2f, 0.6f, 1.0f, 1};
    float size = 4.0f;         // metres across, as seen on the map
    float heightAbove = 30.0f;  // metres above the object, under the minimap cameras
    bool rotateWithTarget = true;

    // The icon's object (made on first use); null after this component is destroyed.
    GameObject* icon();
    bool iconVisible() const;
    // Re-applies colour and size to an existing icon.
    void Refresh();
    // Moves the icon over the object now (also done every LateUpdate).
    void Follow();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

private:
    Ref<GameObject> icon_;
    Ref<MeshRenderer> renderer_;
};

}  // namespace engine
