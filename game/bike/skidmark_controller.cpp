/*
 * Turns a stream of contact points into flat quads. AddSkidMark stores a point as a section in the
 * slot at markIndex, derives its two edges from the direction of travel, has UpdateSkidmarksMesh
 * copy them into the buffers, and then advances markIndex. That only marks the buffers as changed;
 * UploadSkidmarksMesh, run by SkidmarkUploadSystem for the controllers OnEnable registered, hands
 * them to the mesh. Points are refused until Start has sized the arrays. A slot keeps the same
 * four vertices and six indices for good, so reusing the oldest one shifts nothing.
 */
#include "game/bike/skidmark_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/bounds.h"

namespace Torvik_Pro {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {
// Four vertices and six indices per slot: 8192 and 12288 in all. Quads share no vertices, so a
// slot can be rewritten without touching its neighbours.
constexpr int kVertexCount = SkidmarkController::MaxSkidMarks * 4;
constexpr int kIndexCount = SkidmarkController::MaxSkidMarks * 6;
// A gap this long (about 0.79 m) between two points of a strip means the wheel jumped or the
// link is stale: start a new strip instead of bridging it with one long quad.
constexpr float kBreakDistanceSquare = SkidmarkController::MinDistanceSquare * 10.0f;

// One infinite or NaN coordinate would spread from the section into its edges and the vertex
// buffer, so AddSkidMark refuses such a point.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool InRing(int index) { return index >= 0 && index < SkidmarkController::MaxSkidMarks; }
}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

void SkidmarkController::Awake() {
    // The marks are written in world coordinates, so the object must not transform them.
    engine::Transform* t = transform();
    // The squared length is compared, so 1e-10 stands for a distance of 0.00001 from the origin.
    if (t->position().sqrMagnitude() >= 1e-10f) {
        t->setPosition(Vector3::zero());
        t->setRotation(engine::Quaternion::identity());
    }
}

void SkidmarkController::Start() {
    // The full size doubles as the sign that Start has run: AddSkidMark compares it with
    // MaxSkidMarks before touching a slot.
    skidmarks.assign(MaxSkidMarks, SkidMarkSection{});

    // Components already on the object are reused; new ones are added only where they are missing.
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    mf = filter;
    mr = renderer;

    marksMesh = std::make_shared<engine::Mesh>("Skidmarks");
    marksMesh->MarkDynamic();
    filter->setSharedMesh(marksMesh);

    vertices.assign(kVertexCount, Vector3::zero());
    normals.assign(kVertexCount, Vector3::zero());
    tangents.assign(kVertexCount, Vector4{});
    colors.assign(kVertexCount, Color32{0, 0, 0, 0});
    uvs.assign(kVertexCount, Vector2{});
    // All indices start at vertex 0, so an unwritten slot is a pair of triangles without area and
    // draws nothing.
    triangles.assign(kIndexCount, 0);

    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->receiveShadows = false;
    renderer->setSharedMaterial(SkidmarkMaterial);
    renderer->lightProbeUsage = engine::LightProbeUsage::Off;
}

void SkidmarkController::OnEnable() { world().GetSystem<SkidmarkUploadSystem>().Add(this); }

// The system holds plain pointers, so the controller must leave the list here. Points added while
// it is disabled still fill the buffers and widen the changed range; they reach the mesh at the
// first upload after it is enabled again.
void SkidmarkController::OnDisable() {
    if (SkidmarkUploadSystem* system = world().FindSystem<SkidmarkUploadSystem>()) system->Remove(this);
}

// ---- adding points -----------------------------------------------------------------------------

int SkidmarkController::AddSkidMark(const Vector3& pos, const Vector3& normal, float opacity, int lastIndex) {
    if (std::isnan(opacity)) return -1;  // would make the alpha byte undefined
    if (opacity > MaxOpacity) {
        opacity = MaxOpacity;
    } else if (opacity < 0.0f) {
        return -1;
    }
    // Only the alpha of black changes, and the cast rounds down: 0.5 gives 127.5 and so 127, while
    // 0.003 gives 0.765 and so 0, which the colour overload refuses.
    black.a = static_cast<uint8_t>(opacity * 255.0f);
    return AddSkidMark(pos, normal, black, lastIndex);
}

int SkidmarkController::AddSkidMark(const Vector3& pos, const Vector3& normal, Color32 colour, int lastIndex) {
    if (colour.a == 0) return -1;
    if (static_cast<int>(skidmarks.size()) != MaxSkidMarks) {
        // Points before Start (or on a copy that never started) have nowhere to go.
        if (!warnedNotStarted_)
            engine::Log::Warning(engine::Log::Str("SkidmarkController '", gameObject()->name(),
                                                  "': mark added before the component started; ignored"));
        warnedNotStarted_ = true;
        return -1;
    }
    if (!Finite(pos) || !Finite(normal)) return -1;
    // markIndex is public, so a value outside the ring is brought back to slot 0 before it is used
    // as an index.
    if (!InRing(markIndex)) markIndex = 0;
    if (lastIndex != -1 && !InRing(lastIndex)) {
        if (!warnedBadLink_)
            engine::Log::Warning(engine::Log::Str("SkidmarkController '", gameObject()->name(), "': link ",
                                                  lastIndex, " is outside the ring; starting a new strip"));
        warnedBadLink_ = true;
        lastIndex = -1;
    }

    // The lift along the normal keeps the mark just above the road, where it does not flicker
    // against the surface.
    const Vector3 p = pos + normal * contact_Offset;
    SkidMarkSection* last = nullptr;
    int link = -1;
    Vector3 d;
    if (lastIndex != -1) {
        d = p - skidmarks[static_cast<size_t>(lastIndex)].Pos;
        const float s = d.sqrMagnitude();
        // The old link goes back and nothing is stored, so the distance keeps growing from the
        // last stored point. A wheel moving 0.1 m a frame gives 0.01, then 0.04, then 0.09, and
        // only the third frame passes 0.0625 and adds a section.
        if (s < MinDistanceSquare) return lastIndex;
        // With a 0.5 m gap, 0.25 is within 0.625 and the sections are joined. With a 1 m gap the
        // link stays -1, and this point is stored as the start of a new strip.
        if (s <= kBreakDistanceSquare) {
            last = &skidmarks[static_cast<size_t>(lastIndex)];
            link = lastIndex;
        }
    }

    SkidMarkSection& cur = skidmarks[static_cast<size_t>(markIndex)];
    cur.Pos = p;
    cur.Normal = normal;
    cur.Colour = colour;
    cur.LastIndex = link;

    if (last) {
        // The cross product of travel and normal points to the left edge. Travel along +z on flat
        // ground with normal +y gives -x, so at a width of 0.5 Posl lies at x - 0.25 and Posr at x
        // + 0.25.
        const Vector3 across = Vector3::Cross(d, normal);
        const float length = across.magnitude();
        // Movement straight along the normal has no sideways direction. Both edges then fall on
        // the centre instead of being divided by a length near zero.
        const Vector3 dir = length > 0.00001f ? across / length : Vector3::zero();
        const Vector3 half = dir * SkidmarkWidth * 0.5f;
        cur.Posl = cur.Pos + half;
        cur.Tangent = Vector4(dir, 1.0f);
        cur.Posr = cur.Pos - half;
        if (last->LastIndex == -1) {
            // The strip's first point had no direction yet: it takes this one's edges, so the
            // first quad is a sliver of no area and the mark shows from the second quad on.
            last->Tangent = cur.Tangent;
            last->Posl = cur.Pos + half;
            last->Posr = cur.Pos - half;
        }
    }

    // This has to run before markIndex advances, since it reads the slot from there, and after the
    // edges of the previous section are settled, since it copies them.
    UpdateSkidmarksMesh();
    const int written = markIndex;
    // After slot 2047 comes slot 0, so the oldest marks are the ones overwritten.
    markIndex = (markIndex + 1) % MaxSkidMarks;
    return written;
}

void SkidmarkController::UpdateSkidmarksMesh() {
    if (!InRing(markIndex) || static_cast<int>(skidmarks.size()) != MaxSkidMarks ||
        static_cast<int>(vertices.size()) != kVertexCount || static_cast<int>(triangles.size()) != kIndexCount)
        return;
    const size_t i = static_cast<size_t>(markIndex);
    const SkidMarkSection& cur = skidmarks[i];
    // A strip's first section draws nothing, and leaves whatever an earlier turn of the ring
    // left in this slot.
    if (!InRing(cur.LastIndex)) return;
    // The edges of the previous section are copied, not referred to. When the ring later
    // overwrites that section, this quad keeps its shape.
    const SkidMarkSection& last = skidmarks[static_cast<size_t>(cur.LastIndex)];

    const size_t v = i * 4;
    vertices[v + 0] = last.Posl;
    vertices[v + 1] = last.Posr;
    vertices[v + 2] = cur.Posl;
    vertices[v + 3] = cur.Posr;
    normals[v + 0] = last.Normal;
    normals[v + 1] = last.Normal;
    normals[v + 2] = cur.Normal;
    normals[v + 3] = cur.Normal;
    tangents[v + 0] = last.Tangent;
    tangents[v + 1] = last.Tangent;
    tangents[v + 2] = cur.Tangent;
    tangents[v + 3] = cur.Tangent;
    colors[v + 0] = last.Colour;
    colors[v + 1] = last.Colour;
    colors[v + 2] = cur.Colour;
    colors[v + 3] = cur.Colour;
    uvs[v + 0] = Vector2(0, 0);
    uvs[v + 1] = Vector2(1, 0);
    uvs[v + 2] = Vector2(0, 1);
    uvs[v + 3] = Vector2(1, 1);

    const size_t t = i * 6;
    const int base = static_cast<int>(v);
    // The two triangles, 0-2-1 and 2-3-1 within the slot, share the diagonal from vertex 1 to
    // vertex 2 and wind the same way round, so both face the same side.
    triangles[t + 0] = base;
    triangles[t + 1] = base + 2;
    triangles[t + 2] = base + 1;
    triangles[t + 3] = base + 2;
    triangles[t + 4] = base + 3;
    triangles[t + 5] = base + 1;

    const int slot = static_cast<int>(i);
    // The range grows to cover each slot written since the last upload, with -1 meaning none.
    // Writing slots 2047 and 0 in one frame gives 0 to 2047, so the frame where the ring wraps
    // uploads all of it.
    changedFirst_ = changedFirst_ < 0 ? slot : std::min(changedFirst_, slot);
    changedLast_ = std::max(changedLast_, slot);
    meshUpdated = true;
}

// ---- upload ------------------------------------------------------------------------------------

void SkidmarkController::UploadSkidmarksMesh() {
    if (!meshUpdated || !marksMesh) return;
    // Cleared together with the changed range below, so a frame without new quads returns at the
    // check above.
    meshUpdated = false;
    // A mesh that someone else resized is taken whole again, like the first time.
    if (!uploadedOnce_ || marksMesh->vertexCount() != kVertexCount || marksMesh->indexCount() != kIndexCount)
        UploadWholeMesh();
    else
        UploadChangedSlots();
    changedFirst_ = changedLast_ = -1;
    if (!haveSetBounds) {
        // The marks can be anywhere in the level: one box over all of it, set once.
        marksMesh->setBounds(engine::Bounds(Vector3::zero(), Vector3(10000.0f, 10000.0f, 10000.0f)));
        haveSetBounds = true;
    }
    if (engine::MeshFilter* filter = mf.get()) filter->setSharedMesh(marksMesh);
    ++uploadCount_;
}

void SkidmarkController::UploadWholeMesh() {
    marksMesh->SetVertices(vertices);
    marksMesh->SetNormals(normals);
    marksMesh->SetTangents(tangents);
    marksMesh->SetTriangles(triangles);
    marksMesh->SetColors(colors);
    marksMesh->SetUVs(uvs);
    // From here on UploadSkidmarksMesh sends changed slots only, as long as the mesh keeps its
    // vertex and index counts.
    uploadedOnce_ = true;
}

void SkidmarkController::UploadChangedSlots() {
    if (changedFirst_ < 0 || changedLast_ < changedFirst_ || changedLast_ >= MaxSkidMarks) return;
    // Slots 5 to 6 become vertices 20 to 27 here and indices 30 to 41 below. The index values
    // already count from the start of the whole mesh, so they are copied as they are.
    const size_t v = static_cast<size_t>(changedFirst_) * 4;
    const size_t nv = static_cast<size_t>(changedLast_ - changedFirst_ + 1) * 4;
    engine::Mesh::VertexWrite w;
    // The spans only view the member arrays. These keep the size Start gave them, so the ranges
    // stay within bounds.
    w.positions = std::span<const Vector3>(vertices).subspan(v, nv);
    w.normals = std::span<const Vector3>(normals).subspan(v, nv);
    w.tangents = std::span<const Vector4>(tangents).subspan(v, nv);
    w.colors = std::span<const Color32>(colors).subspan(v, nv);
    w.uvs = std::span<const Vector2>(uvs).subspan(v, nv);
    marksMesh->WriteVertices(static_cast<int>(v), w);
    const size_t t = static_cast<size_t>(changedFirst_) * 6;
    const size_t nt = static_cast<size_t>(changedLast_ - changedFirst_ + 1) * 6;
    marksMesh->WriteTriangles(static_cast<int>(t), std::span<const int>(triangles).subspan(t, nt));
}

void SkidmarkUploadSystem::OnAfterLateUpdate() {
    for (size_t i = 0; i < controllers_.size(); ++i) controllers_[i]->UploadSkidmarksMesh();
}

// Null and repeated entries are dropped, so a controller is uploaded once per pass and the loop
// needs no null check.
void SkidmarkUploadSystem::Add(SkidmarkController* c) {
    if (c && std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) controllers_.push_back(c);
}

void SkidmarkUploadSystem::Remove(SkidmarkController* c) {
    auto it = std::find(controllers_.begin(), controllers_.end(), c);
    if (it != controllers_.end()) controllers_.erase(it);
}

// ---- inspection --------------------------------------------------------------------------------

void SkidmarkController::Inspect(engine::Inspector& in) {
    in.Asset("SkidmarkMaterial", SkidmarkMaterial);
    in.Field("SkidmarkWidth", SkidmarkWidth);
    in.Field("MaxSkidMarks", MaxSkidMarks);
    in.Field("contact_Offset", contact_Offset);
    in.Field("MinDistance", MinDistance);
    in.Field("MinDistanceSquare", MinDistanceSquare);
    in.Field("MaxOpacity", MaxOpacity);
    in.Field("markIndex", markIndex);
    // The arrays appear by size only. A size of 0 shows that Start has not run yet, which is also
    // when AddSkidMark refuses points.
    in.Field("skidmarks", static_cast<int>(skidmarks.size()));
    in.Asset("marksMesh", marksMesh);
    in.Field("mr", mr);
    in.Field("mf", mf);
    in.Field("vertices", static_cast<int>(vertices.size()));
    in.Field("normals", static_cast<int>(normals.size()));
    in.Field("tangents", static_cast<int>(tangents.size()));
    in.Field("colors", static_cast<int>(colors.size()));
    in.Field("uvs", static_cast<int>(uvs.size()));
    in.Field("triangles", static_cast<int>(triangles.size()));
    in.Field("meshUpdated", meshUpdated);
    in.Field("haveSetBounds", haveSetBounds);
    in.Field("black", engine::Color(black));
}

}  // namespace Torvik_Pro
