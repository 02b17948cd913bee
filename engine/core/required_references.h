#pragma once
// Finds the references a built scene left unset although a component marked them Required in
// its field description (engine/core/inspect.h). Scene tests run it over every scene of the build
// list, so a missing wire shows up as a named failure instead of a warning at run time or a
// silent no-op.
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class World;

struct UnsetReference {
    std::string scene;       // the active scene when the check ran
    std::string objectPath;  // "Bike/Rider/Hips"
    std::string component;   // the component's type name
    std::string field;       // the field's name, groups and list entries joined by '.': "cameras.2"
};

// One component's unset required references, appended to `out`.
void FindUnsetReferences(Component& component, const std::string& scene, std::vector<UnsetReference>& out);
// Every object of the world, inactive ones and templates included: a template's unset
// reference would be unset in every copy made of it.
std::vector<UnsetReference> FindUnsetReferences(const World& world);

// The names of one component's unset required references joined by ", ", empty when every one
// is set: what a component's own "is missing" warning at start lists.
std::string UnsetRequiredFields(Component& component);

// "scene 'BikeTest': Bike/Rider: RagdollActivator.cameraController is required but not set"
std::string Describe(const UnsetReference& unset);

}  // namespace engine
