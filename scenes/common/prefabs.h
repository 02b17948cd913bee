#pragma once
// Prefabs as functions: the pieces a town scene places many times, each built whole in one
// call with its components wired. A person is the procedural humanoid standing on the ground
// with an animator (customers, cooks, the menu's characters); a trigger zone is a box the
// player or a vehicle rides into, optionally drawn as a see-through marker. (A button wired to
// its handler is kit::TextButton in ui_elements.h.) Gameplay components go onto the returned
// objects: the prefab gives the body, the scene gives the behaviour.
#include <string>

#include "engine/math/vector3.h"
#include "scenes/common/humanoid_figure.h"
#include "scenes/common/palette.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace scenes::kit {

// Everyday clothes (no helmet, bare hands); `variant` picks one of a few outfits, so a street
// of customers is not one person repeated. Any integer is fine.
FigureLook TownsfolkLook(int variant);
// A cook's whites.
FigureLook CookLook();

struct PersonOptions {
    std::string name = "Person";
    engine::Transform* parent = nullptr;
    engine::Vector3 position{};  // of the feet, in the parent's frame
    float yawDegrees = 0;      // 0 faces +z
    FigureLook look = TownsfolkLook(0);
    std::string tag = "Untagged";
    float armsDown = 72;  // degrees the arms hang below the rest pose's sideways reach
};
struct PersonParts {
    engine::GameObject* root = nullptr;  // the person's object, at the feet
    FigureBones bones{};
    engine::Animator* animator = nullptr;  // humanoid, mapped; plays a slow breath
};
// Stands a person on the ground. The animator's humanoid map is set, so rigs and clips that
// address bones by their humanoid names work on it.
PersonParts Person(engine::World& world, const PersonOptions& options);

struct ZoneOptions {
    std::string name = "Zone";
    engine::Transform* parent = nullptr;
    engine::Vector3 centre{};  // of the box, in the parent's frame
    engine::Vector3 size{2, 2, 2};
    engine::MaterialPtr marker{};  // null: the zone is not drawn
    std::string tag = "Untagged";
};
// A see-through material for zone markers.
engine::MaterialPtr ZoneMarker(const Color& colour = colour::kZone, std::string name = "Zone");
// A box collider set as a trigger (queries and the bikes' wheel probes see through it), with
// its marker drawn over the same box when one is given.
engine::GameObject* TriggerZone(engine::World& world, const ZoneOptions& options);

}  // namespace scenes::kit
