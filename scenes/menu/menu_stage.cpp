// The menu's 3D stage: a street corner at the end of the day, a podium in front of a row of
// shop fronts, the rider with the delivery bike, the eight riders and eight shovels the
// selection panels show on the podium, and the coin burst by the coin counter.
#include <array>
#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitive_mesh.h"
#include "scenes/common/kit.h"
#include "scenes/menu/menu_builder.h"

namespace scenes::menu {

using namespace engine;

// The index is a rider's identity throughout this file: the rows of kLooks in RiderLook and of
// sparkleColours in BuildMenuStage follow the same order, so reordering one means reordering all
// three. Index 3, for example, is Yuki, with a pink jacket, hair in place of a helmet, and pink
// sparkles. If kCharacterCount grows without a new name here, the last entry becomes a null
// pointer.
const char* const kCharacterNames[kCharacterCount] = {"Max", "Lena", "Kofi", "Yuki", "Rosa", "Ivan", "Amir", "Zoe"};
// Paired by index with kLooks in Shovel, which also builds the object name from it: index 0 gives
// "GardenShovel".
const char* const kShovelNames[kShovelCount] = {"Garden", "Steel", "Snow",  "Gold",
                                                "Trench", "Ruby",  "Frost", "Royal"};

namespace {

// Where the podium stands, right of the screen's centre as the camera sees it.
constexpr Vector3 kPodium{1.05f, 0, 0};
// Shared by the menu's bike and the selection bike, so both stand in the same place, 1.1 to the
// right of the podium and 0.45 further from the camera.
constexpr Vector3 kBikeSpot{2.15f, 0, 0.45f};

// Turns a character index into the look that kit::Person dresses a figure with. The index is not
// range checked, so it must lie between 0 and kCharacterCount - 1.
kit::FigureLook RiderLook(int i) {
    struct Look {
        Color jacket, trousers, skin, headwear;
        bool helmet;
    };
    // Each row reads jacket, trousers, skin, headwear, then whether the headwear is a helmet.
    static constexpr std::array<Look, kCharacterCount> kLooks{{
        {{0.85f, 0.25f, 0.12f, 1}, {0.16f, 0.18f, 0.26f, 1}, {0.86f, 0.68f, 0.55f, 1}, {0.95f, 0.78f, 0.1f, 1}, true},
        {{0.1f, 0.6f, 0.62f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.93f, 0.76f, 0.64f, 1}, {0.95f, 0.95f, 0.95f, 1}, true},
        {{0.2f, 0.62f, 0.25f, 1}, {0.35f, 0.3f, 0.22f, 1}, {0.42f, 0.28f, 0.18f, 1}, {0.1f, 0.1f, 0.12f, 1}, true},
        {{0.92f, 0.42f, 0.62f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.95f, 0.82f, 0.7f, 1}, {0.06f, 0.05f, 0.05f, 1}, false},
        {{0.5f, 0.25f, 0.7f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.7f, 0.5f, 0.38f, 1}, {1.0f, 0.5f, 0.1f, 1}, true},
        {{0.12f, 0.2f, 0.45f, 1}, {0.5f, 0.5f, 0.52f, 1}, {0.9f, 0.74f, 0.62f, 1}, {0.85f, 0.12f, 0.12f, 1}, true},
        {{0.95f, 0.55f, 0.1f, 1}, {0.2f, 0.28f, 0.4f, 1}, {0.6f, 0.42f, 0.3f, 1}, {0.3f, 0.18f, 0.08f, 1}, false},
        {{0.95f, 0.95f, 0.92f, 1}, {0.2f, 0.35f, 0.75f, 1}, {0.8f, 0.6f, 0.48f, 1}, {0.85f, 0.68f, 0.2f, 1}, true},
    }};
    const Look& l = kLooks[static_cast<size_t>(i)];
    kit::FigureLook look;
    look.jacket = l.jacket;
    look.trousers = l.trousers;
    look.skin = l.skin;
    look.wearsHelmet = l.helmet;
    // One headwear colour serves two purposes: it paints the helmet when there is one, otherwise
    // the hair. The field that is not chosen keeps the default from FigureLook.
    if (l.helmet) look.helmet = l.headwear;
    else look.hair = l.headwear;
    look.outfit = kCharacterNames[i];
    return look;
}

// The rider's delivery bike as a prop: wheels, frame, seat, bars and the food box.
GameObject* BikeProp(World& world, const char* name, Transform* parent, const Vector3& at, float yaw) {
    // All parts hang under this object and use its local space, with the front towards +z, so the
    // position and yaw given here move the whole bike.
    GameObject* bike = kit::Make(world, name, parent).At(at).Turn(0, yaw, 0);
    Transform* t = bike->transform();
    const MaterialPtr tyre = Material::Lit({0.08f, 0.08f, 0.09f, 1}, "Tyre");
    const MaterialPtr paint = Material::Lit({0.85f, 0.2f, 0.15f, 1}, "Bike Paint");
    const MaterialPtr chrome = Material::Lit({0.75f, 0.75f, 0.78f, 1}, "Chrome");
    const MaterialPtr box = Material::Lit({0.95f, 0.55f, 0.1f, 1}, "Food Box");
    // A cylinder stands along y, so the 90 degree roll lays its axis along x as an axle. The
    // centre height equals the radius, 0.32, which makes the tyre just touch the ground at y 0.
    for (float z : {-0.62f, 0.62f})
        kit::Make(world, z < 0 ? "RearWheel" : "FrontWheel", t).At({0, 0.32f, z}).Turn(0, 0, 90)
            .Mesh(MakeCylinderMesh(0.32f, 0.12f, 24), tyre);
    kit::Make(world, "Frame", t).At({0, 0.55f, 0}).Box({0.16f, 0.22f, 1.0f}, paint);
    kit::Make(world, "Tank", t).At({0, 0.72f, 0.22f}).Box({0.3f, 0.2f, 0.42f}, paint);
    kit::Make(world, "Seat", t).At({0, 0.78f, -0.25f}).Box({0.26f, 0.08f, 0.5f}, tyre);
    // The tilt tips the top back towards the rider. Half the length is 0.3, so the upper end comes
    // to about y 0.90, z 0.50, just below the bars at y 0.95, z 0.52.
    kit::Make(world, "Fork", t).At({0, 0.62f, 0.6f}).Turn(-20, 0, 0).Box({0.06f, 0.6f, 0.06f}, chrome);
    kit::Make(world, "Bars", t).At({0, 0.95f, 0.52f}).Box({0.62f, 0.05f, 0.05f}, chrome);
    kit::Make(world, "FoodBox", t).At({0, 1.05f, -0.6f}).Box({0.46f, 0.42f, 0.42f}, box);
    return bike;
}

// The figure is placed at its parent's origin, so the caller positions it through the parent. A
// yaw of 180 would face straight down -z, where the camera is; 200 turns it 20 degrees past that.
GameObject* Rider(World& world, const char* name, Transform* parent, int look) {
    return kit::Person(world, {.name = name, .parent = parent, .position = {}, .yawDegrees = 200,
                               .look = RiderLook(look), .armsDown = 75})
        .root;
}

GameObject* Sparkles(World& world, Transform* parent, const Color& colour, int index) {
    // The -90 about x points the local z axis straight up, which sends the cone's particles
    // upwards from the podium.
    GameObject* go = kit::Make(world, "Sparkles" + std::to_string(index), parent).At({0, 0.1f, 0}).Turn(-90, 0, 0);
    auto* p = go->AddComponent<ParticleSystem>();
    p->main.startLifetime = {1.0f, 1.6f};
    p->main.startSpeed = {0.4f, 0.9f};
    p->main.startSize = {0.04f, 0.08f};
    p->main.startColor = colour;
    p->main.maxParticles = 80;
    // At 28 a second and at most 1.6 s of life, about 45 particles are alive at once, well under
    // the cap of 80. Raising the rate or the lifetime a lot needs a higher maxParticles too.
    p->emission.rateOverTime = 28;
    p->shape.shapeType = ParticleShapeType::Cone;
    p->shape.radius = 0.55f;
    p->shape.angle = 8;
    p->colorOverLifetime.enabled = true;
    // Ending at zero alpha makes each particle fade out instead of vanishing at the end of its
    // life.
    p->colorOverLifetime.color = Gradient::TwoColor(Color::white(), Color(1, 1, 1, 0));
    return go;
}

// Builds one shovel around an origin in the lower part of the handle, so the tilt and any later
// turn swing the whole tool. The index must be below kShovelCount.
GameObject* Shovel(World& world, Transform* parent, int i) {
    struct Look {
        Color blade, handle;
        Vector3 bladeSize;
    };
    // Rows follow kShovelNames: blade colour, handle colour, blade size. The third, Snow, has the
    // widest blade at 0.46, and the fifth, Trench, the narrowest at 0.2.
    static constexpr std::array<Look, kShovelCount> kLooks{{
        {{0.45f, 0.5f, 0.55f, 1}, {0.62f, 0.45f, 0.25f, 1}, {0.26f, 0.34f, 0.03f}},
        {{0.78f, 0.8f, 0.84f, 1}, {0.15f, 0.15f, 0.17f, 1}, {0.28f, 0.36f, 0.03f}},
        {{0.2f, 0.45f, 0.9f, 1}, {0.85f, 0.85f, 0.88f, 1}, {0.46f, 0.36f, 0.03f}},
        {{1.0f, 0.8f, 0.2f, 1}, {0.45f, 0.28f, 0.12f, 1}, {0.28f, 0.36f, 0.03f}},
        {{0.35f, 0.42f, 0.3f, 1}, {0.3f, 0.36f, 0.25f, 1}, {0.2f, 0.3f, 0.03f}},
        {{0.85f, 0.1f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.3f, 0.38f, 0.03f}},
        {{0.7f, 0.9f, 1.0f, 1}, {0.3f, 0.55f, 0.8f, 1}, {0.34f, 0.4f, 0.03f}},
        {{0.6f, 0.2f, 0.75f, 1}, {0.95f, 0.8f, 0.3f, 1}, {0.32f, 0.42f, 0.03f}},
    }};
    const Look& l = kLooks[static_cast<size_t>(i)];
    const std::string name = std::string(kShovelNames[i]) + "Shovel";
    // Each shovel starts inactive, so nothing shows on the stand until one is switched on.
    GameObject* shovel = kit::Make(world, name, parent).At({0, 0.85f, 0}).Turn(0, 20, 18).Inactive();
    Transform* t = shovel->transform();
    const MaterialPtr handle = Material::Lit(l.handle, name + " Handle");
    const MaterialPtr blade = Material::Lit(l.blade, name + " Blade");
    kit::Make(world, "Handle", t).At({0, 0.15f, 0}).Mesh(MakeCylinderMesh(0.03f, 1.1f, 12), handle);
    kit::Make(world, "Grip", t).At({0, 0.72f, 0}).Box({0.2f, 0.05f, 0.05f}, handle);
    kit::Make(world, "Blade", t).At({0, -0.55f, 0}).Box(l.bladeSize, blade);
    // A square turned by 45 degrees shows a corner as the point. Its side is 0.7 of the blade
    // width, so its diagonal nearly equals that width: 0.26 gives a side of 0.182 and a diagonal
    // of about 0.257. The upper half overlaps the blade.
    kit::Make(world, "Tip", t).At({0, -0.76f, 0}).Turn(0, 0, 45).Box({l.bladeSize.x * 0.7f, l.bladeSize.x * 0.7f, 0.03f}, blade);
    return shovel;
}

void Street(World& world) {
    const kit::TownMaterials m;
    // Box sizes are full extents around the centre, so the road's top is at -0.05 + 0.05 = 0, the
    // ground height the bikes and the podium rely on. The kerb's top is at 0.12 and the pavement's
    // at 0.07.
    kit::Make(world, "Road").At({0, -0.05f, -4}).Box({60, 0.1f, 12}, m.asphalt);
    kit::Make(world, "Kerb").At({0, 0.06f, 2.05f}).Box({60, 0.12f, 0.3f}, m.concrete);
    kit::Make(world, "Pavement").At({0, 0.02f, 5}).Box({60, 0.1f, 6}, m.concrete);
    // Thirteen dashes, 2 long and 4 apart. Adding 6 keeps the numbers in the names from 0 to 12,
    // and the dash tops at y 0.015 stay clear of the road surface so the two do not flicker.
    for (int i = -6; i <= 6; ++i)
        kit::Make(world, "Line" + std::to_string(i + 6)).At({i * 4.0f, 0.005f, -3.2f}).Box({2, 0.02f, 0.15f}, m.stripe);

    // Shop fronts: a row of blocks with windows and awnings.
    const MaterialPtr walls[] = {m.brick, m.plaster, Material::Lit({0.45f, 0.6f, 0.7f, 1}, "Blue Plaster"),
                                 Material::Lit({0.85f, 0.7f, 0.4f, 1}, "Ochre Plaster"), m.brick, m.plaster};
    // Matched by index with walls; both need one entry for each of the six blocks. The height also
    // decides how many rows of windows a block gets.
    const float heights[] = {7, 5.5f, 8.5f, 6, 9, 5};
    const MaterialPtr awning = Material::Lit({0.15f, 0.55f, 0.35f, 1}, "Awning");
    for (int i = 0; i < 6; ++i) {
        // Centres run from -12.5 to 12.5. The walls are 4.9 wide on a spacing of 5, which leaves a
        // gap of 0.1 between neighbours.
        const float x = -12.5f + i * 5.0f;
        const float h = heights[i];
        Transform* block = kit::Node(world, "Block" + std::to_string(i), nullptr, {x, 0, 9.5f})->transform();
        kit::Make(world, "Walls", block).At({0, h / 2, 0}).Box({4.9f, h, 5}, walls[i]);
        kit::Make(world, "Roof", block).At({0, h + 0.15f, 0}).Box({5.1f, 0.3f, 5.2f}, m.roof);
        // The wall's street face is at local z -2.5. Glass centred at -2.52 and 0.05 thick sinks
        // slightly into it and stands out by 0.045, so the two surfaces never coincide.
        kit::Make(world, "ShopWindow", block).At({0, 1.4f, -2.52f}).Box({3.2f, 1.8f, 0.05f}, m.glass);
        kit::Make(world, "Awning", block).At({0, 2.7f, -2.9f}).Turn(20, 0, 0).Box({4.2f, 0.08f, 1.0f},
                                                                                    i % 2 ? awning : m.roof);
        // A row is added while the wall is higher than 4 + 2 * row. The test is strict: a height
        // of 6 gets one row because 6 > 6 fails, while 9 gets three.
        for (int row = 0; h > 4 + row * 2.0f; ++row)
            for (int col = -1; col <= 1; ++col)
                kit::Make(world, "Window", block).At({col * 1.4f, 4.2f + row * 2.0f, -2.52f})
                    .Box({0.8f, 1.0f, 0.05f}, m.glass);
    }
    // Lamps and trees along the pavement.
    const MaterialPtr post = Material::Lit({0.2f, 0.22f, 0.25f, 1}, "Lamp Post");
    // Unlit keeps the globes at full colour whatever the daylight does, so they look lit although
    // no light source is added.
    const MaterialPtr lamp = Material::Unlit({1.0f, 0.9f, 0.6f, 1}, "Lamp");
    const MaterialPtr bark = Material::Lit({0.4f, 0.28f, 0.18f, 1}, "Bark");
    const MaterialPtr leaves = Material::Lit({0.3f, 0.55f, 0.25f, 1}, "Leaves");
    // Lamps stand at x -9, -3, 3 and 9. Each tree is 3 further right and 1 further back, so trees
    // and lamps alternate.
    for (int i = 0; i < 4; ++i) {
        const float x = -9 + i * 6.0f;
        kit::Make(world, "LampPost" + std::to_string(i)).At({x, 2, 3}).Mesh(MakeCylinderMesh(0.07f, 4, 10), post);
        kit::Make(world, "Lamp" + std::to_string(i)).At({x, 4.1f, 3}).Mesh(MakeSphereMesh(0.22f, 12, 8), lamp);
        const float tx = x + 3;
        kit::Make(world, "Trunk" + std::to_string(i)).At({tx, 1, 4}).Mesh(MakeCylinderMesh(0.15f, 2, 10), bark);
        kit::Make(world, "Crown" + std::to_string(i)).At({tx, 2.6f, 4}).Mesh(MakeSphereMesh(1.1f, 16, 10), leaves);
    }
    // The cylinder is centred on its own height, so it is raised by half of 0.12 to rest on the
    // road.
    kit::Make(world, "Podium").At(kPodium + Vector3{0, 0.06f, 0})
        .Mesh(MakeCylinderMesh(0.6f, 0.12f, 32), Material::Lit({0.95f, 0.75f, 0.2f, 1}, "Podium"));
}

}  // namespace

// Builds two sets over the same podium: the menu's own rider and bike, left active, and the
// selection set under objectHolder, switched off. The returned MenuStage carries the objects to be
// reached later; the street stays in the world without a handle. The camera has to exist before
// the coin burst, which is parented to it.
MenuStage BuildMenuStage(World& world) {
    kit::AddDaylight(world, {.ambient = {0.5f, 0.48f, 0.55f, 1}, .fogColor = {0.95f, 0.75f, 0.6f, 1},
                             .fogStart = 20, .fogEnd = 70, .sunEuler = {28, -40, 0}});
    Camera* camera = kit::AddMainCamera(world, {.position = {0, 1.35f, -3.6f}, .target = {0, 1.0f, 0},
                                                .fieldOfView = 60, .farClip = 120});
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Close to the fog colour, so the far ends of the street blend into the sky.
    camera->backgroundColor = {0.98f, 0.72f, 0.5f, 1};
    Street(world);

    MenuStage stage;
    // The podium's top. The 0.12 must match the podium height in Street, or the riders and shovels
    // would float or sink.
    const Vector3 feet = kPodium + Vector3{0, 0.12f, 0};
    stage.menuCharacter = kit::Node(world, "MenuCharacter", nullptr);
    Rider(world, "MenuRider", kit::Node(world, "Spot", stage.menuCharacter->transform(), feet)->transform(), 0);
    BikeProp(world, "MenuBike", stage.menuCharacter->transform(), kBikeSpot, 150);

    stage.objectHolder = kit::Node(world, "CharacterStage", nullptr);
    // A rider in this group shows only when both the holder and the rider's own object are active,
    // so selecting one takes both switches.
    stage.objectHolder->SetActive(false);
    Transform* holder = stage.objectHolder->transform();
    stage.selectionBike = BikeProp(world, "SelectionBike", holder, kBikeSpot, 150);
    Transform* spot = kit::Node(world, "Spot", holder, feet)->transform();
    const Color sparkleColours[kCharacterCount] = {
        {1, 0.8f, 0.2f, 1}, {0.3f, 0.95f, 0.95f, 1}, {0.4f, 1, 0.4f, 1},  {1, 0.5f, 0.8f, 1},
        {0.8f, 0.5f, 1, 1}, {0.5f, 0.7f, 1, 1},      {1, 0.65f, 0.3f, 1}, {1, 1, 1, 1}};
    // The same index fills characters and sparkles, so entry i of each belongs to the same rider.
    // Both start inactive.
    for (int i = 0; i < kCharacterCount; ++i) {
        GameObject* rider = Rider(world, kCharacterNames[i], spot, i);
        rider->SetActive(false);
        stage.characters.push_back(rider);
        GameObject* sparkles = Sparkles(world, spot, sparkleColours[i], i);
        sparkles->SetActive(false);
        stage.sparkles.push_back(sparkles);
    }

    // Unlike the character holder, the stand stays active; its shovels are hidden one by one.
    stage.shovelStand = kit::Node(world, "ShovelStand", nullptr, feet);
    for (int i = 0; i < kShovelCount; ++i) stage.shovels.push_back(Shovel(world, stage.shovelStand->transform(), i));

    // Beside the coin counter as the camera sees it.
    stage.coinsParticles = kit::Make(world, "CoinsParticles", camera->transform()).At({1.5f, 0.72f, 2}).Inactive();
    auto* coins = stage.coinsParticles->AddComponent<ParticleSystem>();
    coins->main.duration = 0.8f;
    // One run emits for 0.8 s at 60 a second, about 48 particles and under the cap of 60. The last
    // of them is gone by about 1.8 s.
    coins->main.loop = false;
    coins->main.startLifetime = {0.6f, 1.0f};
    coins->main.startSpeed = {0.6f, 1.4f};
    coins->main.startSize = {0.03f, 0.06f};
    coins->main.startColor = style::kGold;
    coins->main.gravityModifier = 0.25f;
    coins->main.maxParticles = 60;
    coins->emission.rateOverTime = 60;
    coins->shape.shapeType = ParticleShapeType::Sphere;
    coins->shape.radius = 0.08f;
    return stage;
}

}  // namespace scenes::menu
