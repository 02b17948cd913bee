/*
 * Manages a renderer's material, finds its mesh and computes world-space bounds, adding it to the
 * GraphicsSystem on enable and removing it on disable. material() clones a shared material once
 * and records that in ownsMaterial_, which setSharedMaterial() clears. bounds() reaches the mesh
 * through filter(), which caches the lookup.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/mesh_filter.h"

namespace engine {

// filter_ is left out, so the copy looks up the MeshFilter on its own object.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      lightProbeUsage(other.lightProbeUsage),
      // An instanced material stays per object: the copy gets its own.
      material_(other.ownsMaterial_ && other.material_ ? std::make_shared<Material>(*other.material_) : other.material_),
      ownsMaterial_(other.ownsMaterial_) {}

void MeshRenderer::setSharedMaterial(MaterialPtr material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    // With no material set, a default one is created, so the dereference below never meets null.
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

MeshFilter* MeshRenderer::filter() const {
    MeshFilter* f = filter_.get();
    // A filter awaiting destruction counts as gone; if none is found, the next call searches
    // again.
    if (!f || f->destroyRequested()) {
        f = GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = filter();
    const Vector3 origin = transform()->position();
    if (!f || !f->sharedMesh()) return Bounds(origin, Vector3::zero());
    const Bounds& local = f->sharedMesh()->bounds();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    Bounds out(m.MultiplyPoint3x4(local.center), Vector3::zero());
    // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives (+x, -y, +z). Rotation can
    // make any corner the extreme one, so all eight are transformed.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(i & 1 ? local.extents.x : -local.extents.x, i & 2 ? local.extents.y : -local.extents.y,
                             i & 4 ? local.extents.z : -local.extents.z);
        out.Encapsulate(m.MultiplyPoint3x4(local.center + corner));
    }
    return out;
}

void MeshRenderer::OnEnable() { world().GetSystem<GraphicsSystem>().Add(this); }
void MeshRenderer::OnDisable() { world().GetSystem<GraphicsSystem>().Remove(this); }

void MeshRenderer::Inspect(Inspector& in) {
    in.Asset("material", material_);
    if (material_) in.Field("color", material_->color);
    in.Field("castShadows", shadowCastingMode == ShadowCastingMode::On);
    in.Field("receiveShadows", receiveShadows);
}

}  // namespace engine
