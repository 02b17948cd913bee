/*
 * Ties humanoid bones to transforms through an array indexed by the enum value. Single lookups and
 * changes check the range first, while mapping by name walks the indices and searches the
 * hierarchy afresh for each bone.
 */
#include "engine/anim/humanoid_map.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

Transform* HumanoidMap::Get(HumanBodyBones bone) const {
    if (!IsHumanBone(bone)) return nullptr;
    return bones_[static_cast<size_t>(bone)].get();
}

bool HumanoidMap::Set(HumanBodyBones bone, Transform* transform) {
    if (!IsHumanBone(bone)) {
        Log::Warning(Log::Str("Humanoid map: ", static_cast<int>(bone), " is not a bone"));
        return false;
    }
    bones_[static_cast<size_t>(bone)] = transform;
    return true;
}

void HumanoidMap::Clear() {
    for (auto& b : bones_) b = nullptr;
}

namespace {
Transform* FindNamed(Transform* t, std::string_view name) {
    if (!t) return nullptr;
    // The node is tested before its children, so a parent beats a descendant of the same name.
    if (t->gameObject() && t->gameObject()->name() == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* found = FindNamed(t->GetChild(i), name)) return found;
    return nullptr;
}
}  // namespace

int HumanoidMap::MapByBoneNames(Transform* root) {
    int mapped = 0;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBodyBones>(i);
        // A bone without a match keeps its earlier mapping, so the returned count can be lower
        // than mappedCount().
        if (Transform* t = FindNamed(root, HumanBoneName(bone))) {
            bones_[static_cast<size_t>(i)] = t;
            ++mapped;
        }
    }
    return mapped;
}

int HumanoidMap::mappedCount() const {
    int n = 0;
    for (const auto& b : bones_) n += b ? 1 : 0;
    return n;
}

}  // namespace engine
