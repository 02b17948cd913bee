// Instantiate: a copy of an object tree with the references inside it pointing at the copy.
#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_detail.h"

namespace engine {

// ---- instantiate ---------------------------------------------------------------------------

GameObject* World::CloneTree(const GameObject* original, Transform* parent) {
    if (!original || original->anchor()->object != original) {
        Log::Error("Instantiate was given an object that no longer exists");
        return nullptr;
    }
    // The list is in pre-order, so sources[0] is the original and a parent comes before its
    // children.
    std::vector<GameObject*> sources;
    detail::CollectTree(const_cast<GameObject*>(original), sources);
    CloneContext ctx;
    std::unordered_map<const GameObject*, size_t> indexOf;
    indexOf.reserve(sources.size());
    // Everything in the tree is mapped before the first copy is made, so AnchorFor has an entry
    // for whichever source the second loop reaches. indexOf records each source's place, which is
    // also its copy's place in clones: for A with children B and C, that is 0, 1 and 2.
    for (GameObject* s : sources) {
        indexOf.emplace(s, indexOf.size());
        ctx.Map(s);
        for (const auto& c : s->components_) ctx.Map(c.get());
    }
    // With the depth above zero, OnComponentAttached skips SyncComponent, so no Awake runs on a
    // half-copied tree.
    ++buildDepth_;
    std::vector<GameObject*> clones;
    clones.reserve(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        GameObject* s = sources[i];
        auto owned = std::unique_ptr<GameObject>(new GameObject(*this, s->name()));
        GameObject* go = owned.get();
        go->AdoptAnchor(ctx.AnchorFor(s));
        go->tag_ = s->tag_;
        go->layer_ = s->layer_;
        go->activeSelf_ = s->activeSelf_;
        // A starting value only: a copy that gets a parent takes the parent's handle below, so the
        // whole clone belongs to the scene of the object it hangs under.
        go->sceneHandle_ = sceneHandle_;
        objects_.push_back(std::move(owned));
        for (const auto& c : s->components_) {
            const ComponentType& type = c->type();
            if (!type.clone) {
                Log::Error("Component " + type.name + " on " + s->name() + " cannot be copied; the clone lacks it");
                continue;
            }
            std::unique_ptr<Component> copy = type.clone(*c);
            Component* attached = go->AttachComponent(std::move(copy), type);
            if (auto* t = dynamic_cast<Transform*>(attached); t && !go->transform_) go->transform_ = t;
        }
        Transform* p = nullptr;
        if (i == 0) {
            p = parent;
        } else {
            // Pre-order: the parent's copy already exists.
            p = clones[indexOf.at(s->transform_->parent()->gameObject())]->transform_;
        }
        if (p) {
            go->transform_->parent_ = p;
            p->AddChild(go->transform_);
            go->sceneHandle_ = p->gameObject()->sceneHandle_;
        }
        go->transform_->MarkWorldDirty();
        clones.push_back(go);
    }
    --buildDepth_;
    clones[0]->setName(original->name() + "(Clone)");
    // Still above zero only inside an outer scene build, whose EndSceneBuild then wakes the
    // clones. Parents are queued first because it works out a child's active state from its
    // parent's. Otherwise the caller's OnActivationChanged wakes them.
    if (buildDepth_ > 0)
        for (GameObject* go : clones) buildCreated_.push_back(go);
    return clones[0];
}

GameObject* World::Instantiate(const GameObject* original) {
    if (!original) return nullptr;
    const Vector3 p = original->transform()->position();
    const Quaternion r = original->transform()->rotation();
    GameObject* clone = CloneTree(original, nullptr);
    if (!clone) return nullptr;
    // The pose is set before activation, so Awake and OnEnable already see the final position.
    clone->transform()->SetPositionAndRotation(p, r);
    OnActivationChanged(clone);
    return clone;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    const Vector3 p = original->transform()->position();
    const Quaternion r = original->transform()->rotation();
    GameObject* clone = CloneTree(original, parent);
    if (!clone) return nullptr;
    // Otherwise the root keeps the local values of its copied transform, now relative to the new
    // parent.
    if (worldPositionStays) clone->transform()->SetPositionAndRotation(p, r);
    OnActivationChanged(clone);
    return clone;
}

GameObject* World::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    // A null original is reported as an error by CloneTree here, while the other two forms return
    // nullptr silently.
    GameObject* clone = CloneTree(original, parent);
    if (!clone) return nullptr;
    clone->transform()->SetPositionAndRotation(position, rotation);
    OnActivationChanged(clone);
    return clone;
}

}  // namespace engine
