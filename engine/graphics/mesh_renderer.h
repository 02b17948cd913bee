#pragma once
// Draws the MeshFilter's mesh of its object with a material.
#include "engine/core/component.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/material.h"
#include "engine/math/bounds.h"

namespace engine {

enum class ShadowCastingMode { Off, On };
enum class LightProbeUsage { Off, BlendProbes };

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) : material_(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;

    // The material as given (shared with every other user of it).
    const MaterialPtr& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialPtr material);
    // This renderer's own copy, made on first use, so a tint change affects this object only.
    Material& material();
    void setMaterial(MaterialPtr material) { setSharedMaterial(std::move(material)); }

    // The filter's mesh bounds in world space (an empty box at the object without a mesh).
    Bounds bounds() const;
    // The filter on the same object, looked up once per object.
    MeshFilter* filter() const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    MaterialPtr material_;
    bool ownsMaterial_ = false;
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
