/*
 * Builds, shows and removes the inflated mesh copies that form an object's outline. The first
 * enable searches the hierarchy and makes one shell per usable mesh renderer; later enables and
 * disables only switch those objects on and off. All shells share one material, so a colour change
 * reaches them at once, while a new width alters the vertices and forces a rebuild.
 */
#include "engine/packages/outline_highlight.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

namespace engine {

namespace {

// Doubles as the mark by which the search recognises shells and skips them, so an outline never
// gets an outline of its own.
constexpr const char* kShellName = "Outline Shell";

// The mesh grown by `offset` (its own units) along the vertex normals, faces reversed.
MeshPtr MakeShell(const Mesh& source, float offset) {
    auto shell = std::make_shared<Mesh>(source.name() + " outline");
    // Vertices, normals and triangles are copied, because the source mesh may be shared with other
    // renderers and must not change.
    std::vector<Vector3> v = source.vertices();
    std::vector<Vector3> n = source.normals();
    // Without one normal per vertex there is no direction to push along, so normals are computed
    // on a temporary copy.
    if (n.size() != v.size()) {
        Mesh copy(source);
        copy.RecalculateNormals();
        n = copy.normals();
    }
    for (size_t i = 0; i < v.size() && i < n.size(); ++i) v[i] += n[i].normalized() * offset;
    std::vector<int> tris = source.triangles();
    // Swapping two corners turns a triangle over: (0, 1, 2) becomes (0, 2, 1). The bound skips an
    // incomplete triple at the end.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    shell->SetVertices(v);
    shell->SetNormals(n);
    shell->SetTriangles(tris);
    return shell;
}

}  // namespace

void Outline::setOutlineColor(const Color& color) {
    color_ = color;
    // Before the first build there is no material; the stored colour is used when it is created.
    if (material_) material_->color = color;
}

void Outline::setOutlineWidth(float metres) {
    if (!std::isfinite(metres) || metres < 0) {
        Log::Warning(Log::Str("Outline '", gameObject()->name(), "': width ", metres, " refused"));
        return;
    }
    width_ = metres;
    // Before the first build the width is only stored, and BuildShells picks it up.
    if (built_) Rebuild();
}

int Outline::shellCount() const { return static_cast<int>(shells_.size()); }

GameObject* Outline::shell(int index) const {
    if (index < 0 || index >= shellCount()) return nullptr;
    return shells_[static_cast<size_t>(index)].get();
}

bool Outline::shellsVisible() const {
    for (const auto& s : shells_)
        if (s && s->activeInHierarchy()) return true;
    return false;
}

void Outline::BuildShells() {
    // Set even if no mesh is found, so enabling again does not repeat the search. Meshes added
    // later need Rebuild.
    built_ = true;
    if (!material_) {
        material_ = Material::Unlit(color_, "Outline");
        material_->fog = false;
    }
    std::vector<MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        if (r->gameObject()->name() == kShellName) continue;
        MeshFilter* filter = r->filter();
        if (!filter || !filter->sharedMesh()) continue;
        // Width in metres whatever the model's scale; guard a model scaled to nothing.
        const Vector3 s = r->transform()->lossyScale();
        // The shell inherits the renderer's scale, so the offset is divided by it: at scale 2, a
        // width of 0.03 becomes 0.015 mesh units and is drawn as 0.03 m. With uneven scale the
        // mean is used, so the width is exact only on average.
        const float scale = (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.0f;
        if (scale < 1e-6f) continue;
        // Parented to the renderer with an identity local pose, so the shell follows it without
        // any per-frame work.
        GameObject* go = world().CreateGameObject(kShellName, r->transform());
        go->setLayer(r->gameObject()->layer());
        go->transform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
        go->AddComponent<MeshFilter>(MakeShell(*filter->sharedMesh(), width_ / scale));
        auto* shellRenderer = go->AddComponent<MeshRenderer>(material_);
        shellRenderer->shadowCastingMode = ShadowCastingMode::Off;
        shellRenderer->receiveShadows = false;
        shells_.push_back(go);
    }
}

void Outline::DestroyShells() {
    for (auto& s : shells_)
        if (GameObject* go = s.get()) world().Destroy(go);
    shells_.clear();
    built_ = false;
}

void Outline::SetShellsActive(bool on) {
    for (auto& s : shells_)
        if (GameObject* go = s.get()) go->SetActive(on);
}

// New shells have to be matched to the component's state, or rebuilding a disabled outline would
// leave them showing.
void Outline::Rebuild() {
    DestroyShells();
    BuildShells();
    SetShellsActive(isActiveAndEnabled());
}

void Outline::OnEnable() {
    if (!built_) BuildShells();
    SetShellsActive(true);
}

void Outline::OnDisable() { SetShellsActive(false); }

// Shells hang under the renderers' objects, not this component, so they are removed explicitly.
void Outline::OnDestroy() { DestroyShells(); }

void Outline::Inspect(Inspector& in) {
    in.Field("outlineColor", color_);
    in.Field("outlineWidth", width_);
    in.Field("shells", shellCount());
    in.Field("visible", shellsVisible());
}

}  // namespace engine
