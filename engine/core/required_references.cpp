/*
 * Runs an Inspector over components that records each Require call whose reference is not set. The
 * world-wide search gives every live component a fresh check, so a group prefix cannot leak from
 * one component into the next. All records land in one shared vector, in the order objects and
 * components are visited. The remaining functions turn such records into text.
 */
#include "engine/core/required_references.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Listens only for Require; every value field is ignored.
class RequiredReferenceCheck final : public Inspector {
public:
    // Keeps references to all three arguments, so they must outlive the check.
    RequiredReferenceCheck(Component& component, const std::string& scene, std::vector<UnsetReference>& out)
        : component_(component), scene_(scene), out_(out) {}

    // Names are built only for what is found: a scene with every reference set costs no strings.
    void Require(std::string_view name, bool set) override {
        if (set) return;
        UnsetReference found;
        found.scene = scene_;
        // A component without a game object is still reported, with an empty objectPath.
        if (GameObject* go = component_.gameObject()) found.objectPath = go->transform()->path();
        found.component = component_.type().name;
        // Inside group "cameras" the prefix is "cameras.", so Require("2", false) records
        // "cameras.2".
        found.field = prefix_;
        found.field += name;
        out_.push_back(std::move(found));
    }
    void BeginGroup(std::string_view name) override {
        // Stores the length before the name is added, so EndGroup can cut back exactly, even if
        // the name itself contains a dot. For "cameras" at top level it stores 0.
        groupStarts_.push_back(prefix_.size());
        prefix_ += name;
        prefix_ += '.';
    }
    void EndGroup() override {
        // An EndGroup without a matching BeginGroup leaves the prefix as it is.
        if (groupStarts_.empty()) return;
        prefix_.resize(groupStarts_.back());
        groupStarts_.pop_back();
    }

    void Field(std::string_view, bool) override {}
    void Field(std::string_view, int) override {}
    void Field(std::string_view, float) override {}
    void Field(std::string_view, std::string_view) override {}
    void Field(std::string_view, const Vector2&) override {}
    void Field(std::string_view, const Vector3&) override {}
    void Field(std::string_view, const Quaternion&) override {}
    void Field(std::string_view, const Color&) override {}
    void Field(std::string_view, const Object*) override {}
    void Field(std::string_view, std::span<const float>) override {}
    void Field(std::string_view, std::span<const int>) override {}
    void Field(std::string_view, const AnimationCurve&) override {}
    using Inspector::Field;

private:
    Component& component_;
    const std::string& scene_;
    std::vector<UnsetReference>& out_;
    std::string prefix_;
    std::vector<std::size_t> groupStarts_;
};

}  // namespace

void FindUnsetReferences(Component& component, const std::string& scene, std::vector<UnsetReference>& out) {
    RequiredReferenceCheck check(component, scene, out);
    component.Inspect(check);
}

std::vector<UnsetReference> FindUnsetReferences(const World& world) {
    std::vector<UnsetReference> out;
    const std::string& scene = const_cast<World&>(world).scenes().activeSceneName();
    for (const auto& go : world.objects()) {
        // Objects already due for destruction are skipped, as are such components below.
        if (!go || go->destroyRequested()) continue;
        for (const auto& c : go->components())
            if (c && !c->destroyRequested()) FindUnsetReferences(*c, scene, out);
    }
    return out;
}

std::string UnsetRequiredFields(Component& component) {
    std::vector<UnsetReference> unset;
    // The temporary scene name lives until this call returns, which is as long as the check refers
    // to it.
    FindUnsetReferences(component, std::string(), unset);
    std::string names;
    for (const UnsetReference& u : unset) {
        if (!names.empty()) names += ", ";
        names += u.field;
    }
    return names;
}

std::string Describe(const UnsetReference& unset) {
    return "scene '" + unset.scene + "': " + unset.objectPath + ": " + unset.component + "." + unset.field +
           " is required but not set";
}

}  // namespace engine
