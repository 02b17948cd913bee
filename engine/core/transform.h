#pragma once
// Position, rotation and scale in a hierarchy. World values are cached and recomputed lazily
// after a local change anywhere above; `poseVersion` lets physics and rendering notice writes.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // ---- local ----
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    // Angles are worked out from the quaternion on each call, so they can differ from those last
    // set while describing the same rotation.
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // ---- world ----
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e);
    // A single vector cannot express the shear that a rotated child gets under a non-uniformly
    // scaled parent, so this is an approximation in that case.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void setForward(const Vector3& f);  // keeps the current rotation for a zero vector
    void setUp(const Vector3& u);
    void setRight(const Vector3& r);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;     // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent) { SetParent(parent, true); }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null (with a warning) when out of range
    // The transform after this one in a pre-order walk of `root`'s tree (parents before their
    // children, siblings in order), or null at the end. Walks of any depth take no stack:
    //     for (const Transform* t = root; t; t = t->NextInTree(root)) ...
    Transform* NextInTree(const Transform* root) const;
    // The same walk passing over everything below this transform.
    Transform* NextInTreeAfterChildren(const Transform* root) const;
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    // Slash-separated names from the root, for logs and dumps.
    std::string path() const;

    // Changes whenever the world pose may have: a write to this transform or to any above it
    // (its depth in steps to read). Equal versions mean an unmoved transform.
    uint64_t poseVersion() const;

    void Inspect(Inspector& in) override;

private:
    friend class World;
    friend class GameObject;
    void MarkWorldDirty();
    void UpdateWorld() const;
    void ComputeWorldFromParent() const;
    void AddChild(Transform* child);
    void RemoveChild(Transform* child);
    void RenumberChildren(size_t from);

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    size_t siblingIndex_ = 0;  // position in the parent's children_

    mutable bool worldDirty_ = true;
    mutable const Transform* downLink_ = nullptr;  // the way back down while updating
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
    uint64_t poseStamp_ = 0;  // the world's pose clock at this transform's last write
    mutable uint64_t worldVersion_ = 0;  // poseVersion() as of the last world recompute
};

}  // namespace engine
