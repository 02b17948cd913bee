/*
 * Assembles standing people and trigger boxes from the object maker and the figure builder, and
 * chooses what the people wear. The look functions only fill in a FigureLook; Person turns one
 * into bones and then lays an animator over them, so the skeleton has to exist before it is
 * mapped.
 */
#include "scenes/common/prefabs.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "scenes/common/scene_object.h"

namespace scenes::kit {

using engine::HumanBodyBones;

namespace {

struct Outfit {
    Color top, bottom, skin, hair, shoes;
};
// Row 0 is also the default look of PersonOptions and the base of CookLook, so changing or moving
// it alters the cook's skin, hair and boots too.
const Outfit kOutfits[] = {
    {{0.25f, 0.45f, 0.75f, 1}, {0.2f, 0.2f, 0.24f, 1}, {0.86f, 0.68f, 0.55f, 1}, {0.22f, 0.14f, 0.08f, 1}, {0.3f, 0.2f, 0.12f, 1}},
    {{0.3f, 0.62f, 0.35f, 1}, {0.45f, 0.38f, 0.28f, 1}, {0.55f, 0.38f, 0.26f, 1}, {0.08f, 0.06f, 0.05f, 1}, {0.1f, 0.1f, 0.1f, 1}},
    {{0.8f, 0.72f, 0.2f, 1}, {0.15f, 0.25f, 0.45f, 1}, {0.95f, 0.8f, 0.68f, 1}, {0.75f, 0.55f, 0.25f, 1}, {0.9f, 0.9f, 0.9f, 1}},
    {{0.6f, 0.25f, 0.55f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.7f, 0.5f, 0.38f, 1}, {0.35f, 0.12f, 0.08f, 1}, {0.4f, 0.1f, 0.1f, 1}},
};
// Follows the table, so a row can be added freely, though that shifts the wrap: variant 5 picks
// row 1 of four rows, but would pick row 0 of five.
constexpr int kOutfitCount = static_cast<int>(sizeof(kOutfits) / sizeof(kOutfits[0]));

// The rest pose holds the arms out sideways; a person standing about lets them hang.
void LowerArms(const FigureBones& bones, float degrees) {
    // The two arms mirror each other, hence the opposite signs. The rotation is replaced, not
    // added to, so calling this twice does not lower them further.
    Bone(bones, HumanBodyBones::LeftUpperArm)->setLocalRotation(Quaternion::Euler(0, 0, degrees));
    Bone(bones, HumanBodyBones::RightUpperArm)->setLocalRotation(Quaternion::Euler(0, 0, -degrees));
}

}  // namespace

FigureLook TownsfolkLook(int variant) {
    // In C++ the remainder keeps the sign of the dividend, so one % could give a negative index.
    // With four outfits, -1 gives -1, then 3, then 3; 5 gives 1, then 5, then 1.
    const int i = ((variant % kOutfitCount) + kOutfitCount) % kOutfitCount;
    const Outfit& o = kOutfits[i];
    FigureLook look;
    look.jacket = o.top;
    look.trousers = o.bottom;
    look.skin = o.skin;
    look.hair = o.hair;
    look.boots = o.shoes;
    look.wearsHelmet = false;
    look.outfit = "Person";
    return look;
}

FigureLook CookLook() {
    // Skin, hair, boots and the bare head carry over from outfit 0; only the clothes and the
    // outfit name are replaced.
    FigureLook look = TownsfolkLook(0);
    look.jacket = {0.96f, 0.96f, 0.94f, 1};
    look.trousers = {0.2f, 0.2f, 0.22f, 1};
    look.outfit = "Cook";
    return look;
}

PersonParts Person(engine::World& world, const PersonOptions& o) {
    // Declared first, so it is destroyed after the other locals and covers every step up to the
    // return.
    engine::SceneBuildScope build(world);  // every part is in place before the animator wakes
    PersonParts p;
    p.root = Make(world, o.name, o.parent).At(o.position, Quaternion::Euler(0, o.yawDegrees, 0)).Tag(o.tag);
    engine::Transform* root = p.root->transform();
    // The root stays at the feet, so the figure is raised by the hips' standing height to bring
    // its soles to the ground.
    p.bones = BuildFigure(world, root, {0, FigureProportions::kStandingHipsHeight, 0}, o.look);
    LowerArms(p.bones, o.armsDown);
    p.animator = p.root->AddComponent<engine::Animator>();
    // Maps by the names of the bones below the root, so it must come after BuildFigure.
    p.animator->humanoid().MapByBoneNames(root);
    p.animator->setController(BreathingController(o.look.outfit, "Idle"));
    return p;
}

engine::MaterialPtr ZoneMarker(const Color& colour, std::string name) {
    return engine::Material::Transparent(colour, std::move(name));
}

engine::GameObject* TriggerZone(engine::World& world, const ZoneOptions& o) {
    // Trigger acts on the collider added last, so it has to follow BoxCollider in this chain.
    ObjectMaker zone = Make(world, o.name, o.parent).At(o.centre).Tag(o.tag).BoxCollider(o.size).Trigger();
    if (o.marker) zone.Box(o.size, o.marker);
    return zone;
}

}  // namespace scenes::kit
