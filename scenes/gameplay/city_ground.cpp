// The city's floor and edge: one flat ground collider, the streets with their markings drawn on
// it (no colliders, so no kerb ever catches a wheel), and the wall round the city that keeps
// every vehicle and walker inside.
#include "scenes/gameplay/city_builder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/collider.h"
#include "scenes/common/kit.h"
#include "scenes/common/mesh_batch.h"
#include "scenes/gameplay/city_layout.h"

namespace scenes::gameplay {

using namespace engine;
using L = CityLayout;

namespace {

// Heights of the flat layers above the ground, so none of them fights another for the pixel.
constexpr float kRoadTop = 0.01f;
constexpr float kMarkingTop = 0.02f;

constexpr float kWallSolidHeight = 12;

constexpr Color kLaneWhite{0.92f, 0.92f, 0.88f, 1};
constexpr Color kCentreYellow{0.95f, 0.78f, 0.2f, 1};
constexpr Color kWallColour{0.7f, 0.69f, 0.66f, 1};
constexpr Color kWallStripeRed{0.78f, 0.16f, 0.12f, 1};

void FlatQuad(kit::MeshBatch& batch, float x, float z, float w, float d, float top, const Color& c) {
    batch.AddBox({x, top * 0.5f, z}, {w, top, d}, c);
}

// Dashes along a street's centre line from `from` to `to`, on x (alongX) or z.
void Dashes(kit::MeshBatch& batch, float line, float from, float to, bool alongX, const Color& c, float width) {
    for (float t = from + 2; t + 3 <= to; t += 8) {
        const float mid = t + 1.5f;
        if (alongX) FlatQuad(batch, mid, line, 3, width, kMarkingTop, c);
        else FlatQuad(batch, line, mid, width, 3, kMarkingTop, c);
    }
}

// Zebra stripes across a street near a crossing.
void Crossing(kit::MeshBatch& batch, float x, float z, float streetWidth, bool acrossX) {
    for (float o = -streetWidth * 0.5f + 1; o < streetWidth * 0.5f - 0.5f; o += 1.6f) {
        if (acrossX) FlatQuad(batch, x + o, z, 0.8f, 2.6f, kMarkingTop, kLaneWhite);
        else FlatQuad(batch, x, z + o, 2.6f, 0.8f, kMarkingTop, kLaneWhite);
    }
}

}  // namespace

void BuildGround(World& world, Transform* city, const kit::TownMaterials& m) {
    // The walkable floor is a two-triangle mesh inside the wall (rays against a triangle are
    // exact however big it is); the grass beyond the wall is only drawn.
    const float g = L::kWallInner + L::kWallThickness;
    GameObject* ground = kit::Make(world, "Ground", city).Mesh(MakePlaneMesh(2 * L::kGroundHalfSize, 2 * L::kGroundHalfSize, 8, 8), m.grass);
    ground->AddComponent<MeshCollider>()->SetTriangles({{-g, 0, -g}, {-g, 0, g}, {g, 0, g}, {g, 0, -g}}, {0, 1, 2, 0, 2, 3});

    kit::MeshBatch streets;
    const float inner = L::kWallInner;
    // The whole floor inside the wall is road; the blocks lay their pavements over it.
    FlatQuad(streets, 0, 0, 2 * inner, 2 * inner, kRoadTop, kit::colour::kAsphalt);
    for (size_t i = 0; i < L::kStreets.size(); ++i) {
        const float s = L::kStreets[i];
        const bool main = static_cast<int>(i) == L::kMainRoadIndex;
        // East-west centre line (a double yellow on the main road), then north-south.
        if (main) {
            FlatQuad(streets, 0, s - 0.2f, 2 * inner, 0.15f, kMarkingTop, kCentreYellow);
            FlatQuad(streets, 0, s + 0.2f, 2 * inner, 0.15f, kMarkingTop, kCentreYellow);
        } else {
            Dashes(streets, s, -inner, inner, true, kLaneWhite, 0.2f);
        }
        Dashes(streets, s, -inner, inner, false, kLaneWhite, 0.2f);
    }
    // Crossings on every street just outside each crossroads.
    for (size_t i = 0; i < L::kStreets.size(); ++i)
        for (size_t j = 0; j < L::kStreets.size(); ++j) {
            const float x = L::kStreets[i], z = L::kStreets[j];
            const float ew = L::EastWestWidth(static_cast<int>(j)), ns = L::NorthSouthWidth(static_cast<int>(i));
            for (float side : {-1.0f, 1.0f}) {
                if (std::abs(z + side * (ew * 0.5f + 2)) < inner) Crossing(streets, x, z + side * (ew * 0.5f + 2), ns, true);
                if (std::abs(x + side * (ns * 0.5f + 2)) < inner) Crossing(streets, x + side * (ns * 0.5f + 2), z, ew, false);
            }
        }
    kit::Make(world, "Streets", city).Mesh(streets.Build("Streets"), kit::BatchMaterial("Streets"));

    // The wall: four solid sides (a bike at full speed moves well under its thickness per step),
    // drawn as one batch with red and white stripes along the top.
    GameObject* walls = kit::Node(world, "CityWall", city);
    kit::MeshBatch wallLook;
    const float t = L::kWallThickness, h = L::kWallHeight, c = L::kWallInner + t * 0.5f;
    const float span = 2 * (L::kWallInner + t);
    struct Side {
        const char* name;
        Vector3 centre, size;
        bool alongX;
    };
    const Side sides[] = {{"CityWall_North", {0, h * 0.5f, c}, {span, h, t}, true},
                          {"CityWall_South", {0, h * 0.5f, -c}, {span, h, t}, true},
                          {"CityWall_East", {c, h * 0.5f, 0}, {t, h, span}, false},
                          {"CityWall_West", {-c, h * 0.5f, 0}, {t, h, span}, false}};
    for (const Side& s : sides) {
        // The solid part reaches well above what is drawn: nothing thrown at the wall in a
        // crash goes over it and out of the world.
        const Vector3 solid{s.size.x, kWallSolidHeight, s.size.z};
        kit::Make(world, s.name, walls->transform())
            .At({s.centre.x, kWallSolidHeight * 0.5f, s.centre.z})
            .BoxCollider(solid);
        wallLook.AddBox(s.centre, s.size, kWallColour);
        const float length = s.alongX ? s.size.x : s.size.z;
        for (float o = -length * 0.5f; o < length * 0.5f; o += 4) {
            const Vector3 at = s.alongX ? Vector3(o + 1, h + 0.1f, s.centre.z) : Vector3(s.centre.x, h + 0.1f, o + 1);
            const Vector3 size = s.alongX ? Vector3(2, 0.2f, t) : Vector3(t, 0.2f, 2);
            wallLook.AddBox(at, size, kWallStripeRed);
        }
    }
    kit::Edit(*walls).Mesh(wallLook.Build("CityWall"), kit::BatchMaterial("CityWall"));
}

}  // namespace scenes::gameplay
