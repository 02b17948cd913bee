// The four collider shapes: their Bullet shapes, volumes, bounds and inside tests. Dimensions
// are scaled by the transform's world scale when the shape is built.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using detail::ToBt;

namespace {
// Per-axis absolute value: a mirrored (negative) scale must not produce negative sizes.
Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float MaxAbs(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
constexpr float kPi = 3.14159265358979f;

// Bullet's mesh shape only points at its triangles: this one owns them.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> mesh;
};
// TriangleStore is the first base on purpose. Bases are built in order and destroyed in reverse,
// so the triangles exist before the Bullet constructor reads them to build its tree, and outlive
// the shape that points at them.
class OwnedMeshShape final : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : TriangleStore{std::move(m)}, btBvhTriangleMeshShape(TriangleStore::mesh.get(), true) {}
};

// Distance from p to the nearest point of segment a-b. t is the projection of p on the segment,
// clamped to its ends: with a = (0,0,0), b = (0,2,0) and p = (1,3,0), t goes from 1.5 to 1 and the
// distance is the square root of 2. A segment of no length uses t = 0, which avoids dividing by
// zero and measures to a.
float SegmentDistance(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).magnitude();
}
}  // namespace

// ---- box -------------------------------------------------------------------------------------

void BoxCollider::setCenter(const Vector3& c) { SetShapeCenter(center_, c); }

void BoxCollider::setSize(const Vector3& s) {
    // All three sides are checked before any is stored, so a refused size never leaves a
    // half-changed box.
    if (!ValidLength(s.x, "size.x") || !ValidLength(s.y, "size.y") || !ValidLength(s.z, "size.z")) return;
    size_ = s;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives a half extent of 3. The shape's origin
    // is the box centre; center_ isn't part of it.
    return new btBoxShape(ToBt(Abs(Vector3::Scale(size_, scale)) * 0.5f));
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 s = Abs(Vector3::Scale(size_, scale));
    return s.x * s.y * s.z;
}

bool BoxCollider::ContainsPoint(const Vector3& worldPoint) const {
    // Tested in the object's local space, so size_ is compared as stored, without applying the
    // scale a second time.
    const Vector3 local = transform()->InverseTransformPoint(worldPoint) - center_;
    const Vector3 h = Abs(size_) * 0.5f;
    return std::abs(local.x) < h.x && std::abs(local.y) < h.y && std::abs(local.z) < h.z;
}

Bounds BoxCollider::ScaledLocalBounds() const {
    const Vector3 scale = transform()->lossyScale();
    // The centre keeps the sign of the scale while the size drops it: centre 1 and size 2 at scale
    // -3 give centre -3 and size 6.
    return Bounds(Vector3::Scale(center_, scale), Abs(Vector3::Scale(size_, scale)));
}

void BoxCollider::Inspect(Inspector& in) {
    in.Field("isTrigger", isTrigger());
    in.Field("center", center_);
    in.Field("size", size_);
}

// ---- sphere ----------------------------------------------------------------------------------

void SphereCollider::setCenter(const Vector3& c) { SetShapeCenter(center_, c); }

void SphereCollider::setRadius(float r) { SetShapeLength(radius_, r, "radius"); }

// A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, -3) becomes 1.5.
// Shape, volume, bounds and the inside test all use this radius and so agree with one another.
float SphereCollider::ScaledRadius(const Vector3& scale) const { return radius_ * MaxAbs(scale); }

btCollisionShape* SphereCollider::CreateShape(const Vector3& scale) const {
    return new btSphereShape(ScaledRadius(scale));
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * kPi * r * r * r;
}

bool SphereCollider::ContainsPoint(const Vector3& worldPoint) const {
    const Transform* t = transform();
    const float r = ScaledRadius(t->lossyScale());
    // Compares squared lengths, which spares a square root.
    return (worldPoint - t->TransformPoint(center_)).sqrMagnitude() < r * r;
}

Bounds SphereCollider::ScaledLocalBounds() const {
    const Vector3 scale = transform()->lossyScale();
    return Bounds(Vector3::Scale(center_, scale), Vector3::one() * (2.0f * ScaledRadius(scale)));
}

Bounds SphereCollider::ComputeWorldBounds() const {
    const Transform* t = transform();
    // Replaces the default because turning a sphere changes nothing, whereas turning its box would
    // inflate it: at 45 degrees about one axis, two of the sides would grow by 1.414.
    return Bounds(t->TransformPoint(center_), Vector3::one() * (2.0f * ScaledRadius(t->lossyScale())));
}

void SphereCollider::Inspect(Inspector& in) {
    in.Field("isTrigger", isTrigger());
    in.Field("center", center_);
    in.Field("radius", radius_);
}

// ---- capsule ---------------------------------------------------------------------------------

void CapsuleCollider::setCenter(const Vector3& c) { SetShapeCenter(center_, c); }

void CapsuleCollider::setRadius(float r) { SetShapeLength(radius_, r, "radius"); }

void CapsuleCollider::setHeight(float h) { SetShapeLength(height_, h, "height"); }

void CapsuleCollider::setDirection(int axis) {
    // The range check matters beyond the message: direction_ is used as an index into vectors
    // throughout the capsule code.
    if (axis < 0 || axis > 2) {
        Log::Warning(Log::Str("CapsuleCollider direction must be 0, 1 or 2 (got ", axis, "); unchanged"));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

// The length follows the scale along the axis, the radius the larger of the two scales across it.
// Radius 0.5, height 2 and scale (1, 3, 2) along y give radius 1, full height 6 and halfSegment 2.
void CapsuleCollider::ScaledDimensions(const Vector3& scale, float& radius, float& halfSegment) const {
    const Vector3 s = Abs(scale);
    const float along = s[direction_];
    const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    radius = radius_ * across;
    // Keeps halfSegment from going negative. A height shorter than the two ends leaves 0, which
    // makes the capsule a sphere.
    const float h = std::max(height_ * along, 2.0f * radius);
    halfSegment = h * 0.5f - radius;
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r = 0, half = 0;
    ScaledDimensions(scale, r, half);
    // Bullet has a separate class for each axis, with y as the plain one. Its height argument is
    // the distance between the end centres, without the round ends, hence 2 * half and not the
    // full height.
    switch (direction_) {
        case 0: return new btCapsuleShapeX(r, 2.0f * half);
        case 2: return new btCapsuleShapeZ(r, 2.0f * half);
        default: return new btCapsuleShape(r, 2.0f * half);
    }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r = 0, half = 0;
    ScaledDimensions(scale, r, half);
    // The cylinder between the end centres plus the two half spheres, which together make one
    // whole sphere.
    return kPi * r * r * (2.0f * half) + 4.0f / 3.0f * kPi * r * r * r;
}

bool CapsuleCollider::ContainsPoint(const Vector3& worldPoint) const {
    const Transform* t = transform();
    float r = 0, half = 0;
    ScaledDimensions(t->lossyScale(), r, half);
    Vector3 axis;
    axis[direction_] = 1.0f;
    const Vector3 c = t->TransformPoint(center_);
    // Only the rotation is applied to the axis, because half already includes the scale;
    // TransformPoint would scale it twice.
    const Vector3 a = t->rotation() * axis * half;
    return SegmentDistance(worldPoint, c - a, c + a) < r;
}

Bounds CapsuleCollider::ScaledLocalBounds() const {
    const Vector3 scale = transform()->lossyScale();
    float r = 0, half = 0;
    ScaledDimensions(scale, r, half);
    Vector3 size = Vector3::one() * (2.0f * r);
    // The cube around one end sphere, lengthened along the axis by the distance between the end
    // centres.
    size[direction_] += 2.0f * half;
    return Bounds(Vector3::Scale(center_, scale), size);
}

Bounds CapsuleCollider::ComputeWorldBounds() const {
    const Transform* t = transform();
    float r = 0, half = 0;
    ScaledDimensions(t->lossyScale(), r, half);
    Vector3 axis;
    axis[direction_] = 1.0f;
    const Vector3 c = t->TransformPoint(center_);
    // Offset from the centre to an end centre, made positive per axis; adding the radius gives the
    // exact half size. With radius 0.5 and half 1, tilted 45 degrees from y toward x, the box is
    // 2.414 by 2.414 by 1, tighter than turning the local box.
    const Vector3 a = Abs(t->rotation() * axis * half);
    return Bounds(c, (a + Vector3::one() * r) * 2.0f);
}

void CapsuleCollider::Inspect(Inspector& in) {
    in.Field("isTrigger", isTrigger());
    in.Field("center", center_);
    in.Field("radius", radius_);
    in.Field("height", height_);
    in.Field("direction", direction_);
}

// ---- mesh ------------------------------------------------------------------------------------

bool MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    const std::string where = gameObject() ? transform()->path() : std::string("?");
    // Every check runs before the members are touched, so a refused mesh leaves the old vertices,
    // indices and bounds in step. CreateShape relies on these checks when it indexes vertices_
    // without testing.
    if (indices.size() % 3 != 0) {
        Log::Error(Log::Str("MeshCollider on ", where, ": ", indices.size(),
                            " indices is not a multiple of three; mesh unchanged"));
        return false;
    }
    for (const int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Log::Error(Log::Str("MeshCollider on ", where, ": index ", i, " is outside the ", vertices.size(),
                                " vertices; mesh unchanged"));
            return false;
        }
    }
    for (const Vector3& v : vertices) {
        if (!detail::Finite(v)) {
            Log::Error("MeshCollider on " + where + ": a vertex is not finite; mesh unchanged");
            return false;
        }
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // With no vertices the index check has refused any index, so both lists are empty here. This
    // is the accepted way to clear the mesh.
    if (vertices_.empty()) {
        localBounds_ = {};
    } else {
        // Starts from the first vertex and not from zero, so a mesh far from the object's origin
        // doesn't get bounds stretched to reach it.
        Vector3 mn = vertices_[0], mx = vertices_[0];
        for (const Vector3& v : vertices_) {
            mn = Vector3::Min(mn, v);
            mx = Vector3::Max(mx, v);
        }
        localBounds_.SetMinMax(mn, mx);
    }
    ShapeChanged();
    return true;
}

btCollisionShape* MeshCollider::CreateShape(const Vector3& scale) const {
    // An empty mesh has no shape, so callers must expect null from this one.
    if (indices_.empty()) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    // Room for one vertex per index, since each triangle adds its own three corners and shared
    // ones are not merged.
    mesh->preallocateVertices(static_cast<int>(indices_.size()));
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        // The scale is baked into the corners, so a change of scale needs a new shape.
        mesh->addTriangle(ToBt(Vector3::Scale(vertices_[static_cast<size_t>(indices_[i])], scale)),
                          ToBt(Vector3::Scale(vertices_[static_cast<size_t>(indices_[i + 1])], scale)),
                          ToBt(Vector3::Scale(vertices_[static_cast<size_t>(indices_[i + 2])], scale)), false);
    }
    return new OwnedMeshShape(std::move(mesh));
}

Bounds MeshCollider::ScaledLocalBounds() const {
    const Vector3 scale = transform()->lossyScale();
    // Built from the box cached by SetTriangles, without visiting the vertices again. The centre
    // follows a mirrored scale and the size stays positive.
    return Bounds(Vector3::Scale(localBounds_.center, scale), Abs(Vector3::Scale(localBounds_.size(), scale)));
}

void MeshCollider::Inspect(Inspector& in) {
    in.Field("triangles", triangleCount());
    in.Field("vertices", static_cast<int>(vertices_.size()));
}

}  // namespace engine
