#pragma once
// Colliders give a body (or, without a Rigidbody above them, static geometry) its shape.
// Dimensions are in the object's local units and follow the transform's scale. A trigger
// collider takes no contacts; it reports overlaps through OnTriggerEnter/Stay/Exit.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_material.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderState;
struct WorldState;
}

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);  // authored values only
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& material);

    // World-space bounding box of the shape as it is now.
    Bounds bounds() const;
    // The body this collider is part of (the nearest enabled Rigidbody on this object or above);
    // null for static geometry.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

    // ---- engine internals ----
    // A new Bullet shape for the given world scale (owned by the caller).
    virtual btCollisionShape* CreateShape(const Vector3& lossyScale) const = 0;
    // Shape volume in m^3 at that scale, and its centre in the object's local space (unscaled).
    virtual float Volume(const Vector3& lossyScale) const = 0;
    virtual Vector3 LocalCenter() const = 0;
    // Is the world point inside (or on) the solid shape? Meshes have no inside.
    virtual bool ContainsPoint(const Vector3& worldPoint) const = 0;
    // Bounds in the object's local space, scale applied (centre and extents along local axes).
    virtual Bounds ScaledLocalBounds() const = 0;
    // Meshes are always static geometry, even below a Rigidbody.
    virtual bool isMesh() const { return false; }
    // World AABB; the default turns the scaled local box by the rotation.
    virtual Bounds ComputeWorldBounds() const;

protected:
    // Shape values changed: the physics world rebuilds the shape before the next step or query.
    void ShapeChanged();
    static bool ValidLength(float value, const char* what);
    // The shape setters' common step: a valid value is stored and the shape rebuilt; a refused
    // one (a non-finite centre, a length failing ValidLength) changes nothing.
    void SetShapeCenter(Vector3& field, const Vector3& value);
    void SetShapeLength(float& field, float value, const char* what);

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    PhysicsWorld* system_ = nullptr;
    detail::ColliderState* state_ = nullptr;  // owned; runtime only, never copied
};

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    Vector3 size() const { return size_; }
    void setSize(const Vector3& s);  // each >= 0

    btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
    float Volume(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override { return center_; }
    bool ContainsPoint(const Vector3& worldPoint) const override;
    Bounds ScaledLocalBounds() const override;
    void Inspect(Inspector& in) override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);  // >= 0; scaled by the largest axis of the scale

    btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
    float Volume(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override { return center_; }
    bool ContainsPoint(const Vector3& worldPoint) const override;
    Bounds ScaledLocalBounds() const override;
    Bounds ComputeWorldBounds() const override;
    void Inspect(Inspector& in) override;
    float ScaledRadius(const Vector3& lossyScale) const;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

// A cylinder with hemispherical ends along `direction`; `height` includes both ends and is
// never less than twice the radius.
class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }  // 0 = x, 1 = y, 2 = z
    void setDirection(int axis);

    btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
    float Volume(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override { return center_; }
    bool ContainsPoint(const Vector3& worldPoint) const override;
    Bounds ScaledLocalBounds() const override;
    Bounds ComputeWorldBounds() const override;
    void Inspect(Inspector& in) override;

    // Scaled radius and half the distance between the two end centres.
    void ScaledDimensions(const Vector3& lossyScale, float& radius, float& halfSegment) const;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Static triangle geometry (roads, buildings). Never part of a moving body.
class MeshCollider final : public Collider {
public:
    // Indices three per triangle into `vertices` (object local space). Bad input (an index out
    // of range, a count not a multiple of three) is refused with an error and keeps the old mesh.
    bool SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    btCollisionShape* CreateShape(const Vector3& lossyScale) const override;
    float Volume(const Vector3&) const override { return 0; }
    Vector3 LocalCenter() const override { return Vector3::zero(); }  // vertices are object-local
    bool ContainsPoint(const Vector3&) const override { return false; }
    Bounds ScaledLocalBounds() const override;
    bool isMesh() const override { return true; }
    void Inspect(Inspector& in) override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    Bounds localBounds_;
};

}  // namespace engine
