#pragma once
// Which transform of a skeleton plays which humanoid bone. Held by an Animator as authored data;
// the handles are remapped when the animator's object is copied, so a copied rider's map points
// at the copy's bones.
#include <array>

#include "engine/anim/human_bones.h"
#include "engine/core/object.h"

namespace engine {

class Transform;

class HumanoidMap {
public:
    // Null for an unmapped bone, LastBone, a value out of range, or a bone destroyed since.
    Transform* Get(HumanBodyBones bone) const;
    // False (with a warning, nothing changed) for LastBone or a value out of range. A null
    // transform unmaps the bone.
    bool Set(HumanBodyBones bone, Transform* transform);
    void Clear();

    // Maps every bone whose name (HumanBoneName) is the name of `root` or of a transform below
    // it; the first match in depth-first order wins. Returns how many bones were mapped.
    int MapByBoneNames(Transform* root);

    int mappedCount() const;
    // A humanoid needs at least its hips.
    bool isValid() const { return Get(HumanBodyBones::Hips) != nullptr; }

private:
    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
};

}  // namespace engine
