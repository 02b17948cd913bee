#pragma once
// Tyre marks of one bike: both wheels' strips share a ring of 2048 sections and one dynamic
// world-space mesh. The bike adds a point per grounded wheel per frame and keeps the returned
// index as that wheel's link; the buffers go to the mesh once, after the frame's LateUpdate,
// and only in frames that wrote a quad: whole the first time, then only the slots written since
// (a quad or two a frame, where copying all 8192 vertices used to be most of a ridden frame).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world_system.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Torvik_Pro {

class SkidmarkController final : public engine::Component {
public:
    // One point of a strip.
    struct SkidMarkSection {
        engine::Vector3 Pos;      // contact point lifted by contact_Offset along Normal
        engine::Vector3 Normal;
        engine::Vector4 Tangent;  // sideways direction of the strip, w = 1
        engine::Vector3 Posl;     // left edge
        engine::Vector3 Posr;     // right edge
        engine::Color32 Colour{0, 0, 0, 0};
        int LastIndex = 0;        // previous section of the strip; -1 starts a strip
    };

    // ---- authored ----
    engine::MaterialPtr SkidmarkMaterial;
    float SkidmarkWidth = 0.5f;  // metres; the bike sets its rear tyre's width

    static constexpr int MaxSkidMarks = 2048;
    static constexpr float contact_Offset = 0.02f;    // metres
    static constexpr float MinDistance = 0.25f;       // metres
    static constexpr float MinDistanceSquare = 0.0625f;
    static constexpr float MaxOpacity = 1.0f;

    // ---- state ----
    int markIndex = 0;
    std::vector<SkidMarkSection> skidmarks;
    engine::MeshPtr marksMesh;
    engine::Ref<engine::MeshRenderer> mr;
    engine::Ref<engine::MeshFilter> mf;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector4> tangents;
    std::vector<engine::Color32> colors;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    bool meshUpdated = false;
    bool haveSetBounds = false;
    engine::Color32 black{0, 0, 0, 255};

    // Returns the link for the same wheel's next point: -1 ends the strip. Opacity above 1 is
    // capped; negative, non-finite or too faint to give an alpha byte is refused with -1.
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, float opacity, int lastIndex);
    int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, engine::Color32 colour,
                    int lastIndex);

    // Writes the quad of the slot just filled into the buffers.
    void UpdateSkidmarksMesh();
    // Gives the buffers to the mesh when a quad was written since the last time. Run by the
    // SkidmarkUploadSystem once a frame, after all LateUpdates.
    void UploadSkidmarksMesh();
    int uploadCount() const { return uploadCount_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& in) override;

private:
    void UploadWholeMesh();
    void UploadChangedSlots();

    int uploadCount_ = 0;
    bool uploadedOnce_ = false;
    int changedFirst_ = -1, changedLast_ = -1;  // ring slots written since the last upload
    bool warnedNotStarted_ = false;
    bool warnedBadLink_ = false;
};

// Uploads every enabled skid-mark mesh after LateUpdate (where bikes may still add points) and
// before the frame is drawn.
class SkidmarkUploadSystem final : public engine::WorldSystem {
public:
    int order() const override { return 90; }  // before the graphics system (100) draws
    void OnAfterLateUpdate() override;
    void Add(SkidmarkController* c);
    void Remove(SkidmarkController* c);

private:
    std::vector<SkidmarkController*> controllers_;
};

}  // namespace Torvik_Pro
