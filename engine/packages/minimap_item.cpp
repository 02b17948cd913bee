/*
 * Creates a flat quad that hovers over the object and copies its position and, if wanted, its
 * heading. The first OnEnable or icon() call builds it; afterwards LateUpdate moves it, OnEnable
 * and OnDisable switch it, and OnDestroy removes it.
 */
#include "engine/packages/minimap_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/packages/minimap_layer.h"

namespace engine {

GameObject* MinimapItem::icon() {
    // The destroy check keeps a late call from creating an icon after OnDestroy has had its chance
    // to remove one.
    if (!icon_ && !destroyRequested()) {
        GameObject* go = world().CreateGameObject(gameObject()->name() + " Minimap Icon");
        go->setLayer(kMinimapLayer);
        go->AddComponent<MeshFilter>(MakePlaneMesh(1, 1));
        auto* r = go->AddComponent<MeshRenderer>(Material::Unlit(color, "Minimap Icon"));
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
        icon_ = go;
        renderer_ = r;
        // Refresh works through icon_ and renderer_, so both must be set first.
        Refresh();
        // icon() may be called while this component is disabled; the new icon then starts hidden.
        go->SetActive(isActiveAndEnabled());
    }
    return icon_.get();
}

bool MinimapItem::iconVisible() const { return icon_ && icon_->activeInHierarchy(); }

void MinimapItem::Refresh() {
    if (MeshRenderer* r = renderer_.get()) r->material().color = color;
    // The quad is made 1 by 1, so the scale is its width: size 4 gives 4 m across.
    if (GameObject* go = icon_.get()) go->transform()->setLocalScale({size, 1, size});
}

void MinimapItem::Follow() {
    GameObject* go = icon_.get();
    if (!go) return;
    const Vector3 p = transform()->position();
    const float yaw = rotateWithTarget ? transform()->eulerAngles().y : 0.0f;
    go->transform()->SetPositionAndRotation({p.x, p.y + heightAbove, p.z}, Quaternion::Euler(0, yaw, 0));
}

void MinimapItem::OnEnable() {
    if (GameObject* go = icon()) {
        go->SetActive(true);
        Follow();
    }
}

void MinimapItem::OnDisable() {
    if (GameObject* go = icon_.get()) go->SetActive(false);
}

void MinimapItem::LateUpdate() { Follow(); }

void MinimapItem::OnDestroy() {
    // The icon is not a child of this object, so it has to be destroyed explicitly.
    if (GameObject* go = icon_.get()) world().Destroy(go);
    icon_ = nullptr;
}

void MinimapItem::Inspect(Inspector& in) {
    in.Field("color", color);
    in.Field("size", size);
    in.Field("iconVisible", iconVisible());
}

}  // namespace engine
