// The city's blocks: a pavement round each, buildings of varied height and colour on its lots
// (or a small park), trees along the pavements and a street light at each corner. Each block is
// drawn as one mesh; its solid parts get box colliders of their own.
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "scenes/common/kit.h"
#include "scenes/common/mesh_batch.h"
#include "scenes/gameplay/city_builder.h"
#include "scenes/gameplay/city_layout.h"

namespace scenes::gameplay {

using namespace engine;
using L = CityLayout;

namespace {

constexpr float kPavementTop = 0.03f;  // above the road layer and its markings
constexpr Color kPavement{0.66f, 0.65f, 0.62f, 1};
constexpr Color kKerbLine{0.55f, 0.54f, 0.52f, 1};
constexpr Color kParkGrass{0.36f, 0.58f, 0.28f, 1};
constexpr Color kWindow{0.2f, 0.27f, 0.36f, 1};
constexpr Color kTrunk{0.4f, 0.27f, 0.15f, 1};
constexpr Color kPole{0.25f, 0.26f, 0.28f, 1};
constexpr Color kLamp{1.0f, 0.95f, 0.75f, 1};

// Façades: plaster, brick and paint, so no two neighbours look the same.
constexpr std::array<Color, 10> kFacades{{{0.88f, 0.84f, 0.74f, 1},
                                          {0.62f, 0.30f, 0.22f, 1},
                                          {0.72f, 0.78f, 0.84f, 1},
                                          {0.86f, 0.72f, 0.52f, 1},
                                          {0.58f, 0.62f, 0.55f, 1},
                                          {0.80f, 0.56f, 0.48f, 1},
                                          {0.92f, 0.9f, 0.86f, 1},
                                          {0.48f, 0.5f, 0.58f, 1},
                                          {0.75f, 0.66f, 0.78f, 1},
                                          {0.66f, 0.44f, 0.30f, 1}}};

Color Darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// A tower on a lot: walls, a roof cap, window bands on every floor of the four façades.
void Building(kit::MeshBatch& look, const Vector3& centre, float w, float d, float h, const Color& facade) {
    look.AddBox(centre + Vector3(0, h * 0.5f, 0), {w, h, d}, facade);
    look.AddBox(centre + Vector3(0, h + 0.25f, 0), {w + 0.4f, 0.5f, d + 0.4f}, Darker(facade, 0.7f));
    for (float y = 2.2f; y + 1.2f < h; y += 3.2f) {
        look.AddBox(centre + Vector3(0, y + 0.6f, d * 0.5f + 0.03f), {w * 0.86f, 1.2f, 0.06f}, kWindow);
        look.AddBox(centre + Vector3(0, y + 0.6f, -d * 0.5f - 0.03f), {w * 0.86f, 1.2f, 0.06f}, kWindow);
        look.AddBox(centre + Vector3(w * 0.5f + 0.03f, y + 0.6f, 0), {0.06f, 1.2f, d * 0.86f}, kWindow);
        look.AddBox(centre + Vector3(-w * 0.5f - 0.03f, y + 0.6f, 0), {0.06f, 1.2f, d * 0.86f}, kWindow);
    }
}

void Tree(kit::MeshBatch& look, const Vector3& base, float scale, bool conifer) {
    look.AddCylinder(base, 0.18f * scale, 2.2f * scale, kTrunk, 8);
    if (conifer) {
        look.AddCone(base + Vector3(0, 1.6f * scale, 0), 1.4f * scale, 3.6f * scale, {0.2f, 0.42f, 0.22f, 1}, 10);
    } else {
        look.AddSphere(base + Vector3(0, 3.0f * scale, 0), 1.5f * scale, {0.28f, 0.52f, 0.24f, 1}, 10);
    }
}

void StreetLight(kit::MeshBatch& look, const Vector3& base, const Vector3& toStreet) {
    look.AddCylinder(base, 0.09f, 5.5f, kPole, 8);
    look.AddBox(base + Vector3(0, 5.45f, 0) + toStreet * 0.6f, Vector3(0.16f, 0.1f, 0.16f) + Vector3::Scale(toStreet, toStreet) * 1.1f,
                kPole);
    look.AddBox(base + Vector3(0, 5.3f, 0) + toStreet * 1.1f, {0.4f, 0.14f, 0.4f}, kLamp);
}

// Doors keep a clear pavement on either side, so the on-foot camera sees the cook and the
// customer standing there (a crown between them and the camera hides them); so does the
// player's start, whose first view would otherwise open on a crown.
constexpr float kClearOfDoors = 7;
bool OnAClearPavement(const Vector3& at) {
    auto near = [&](const Vector3& spot) {
        const Vector3 d = spot - at;
        return d.x * d.x + d.z * d.z < kClearOfDoors * kClearOfDoors;
    };
    if (near(L::kPlayerStart)) return true;
    for (const Site& s : kRestaurants)
        if (near(DoorOf(s))) return true;
    for (const Site& s : kCustomers)
        if (near(DoorOf(s))) return true;
    return false;
}

// A solid part the look leaves uncollided: a box collider on its own object.
void Solid(World& world, Transform* parent, const char* name, const Vector3& centre, const Vector3& size) {
    kit::Make(world, name, parent).At(centre).BoxCollider(size);
}

// A tree's crown as a ball a little inside the leaves: the on-foot camera pulls in before a
// crown comes between it and the player and the walker does not pass through one, while the
// street along the pavement stays clear of it.
void SolidCrown(World& world, Transform* parent, const Vector3& base, float scale, bool conifer) {
    constexpr float kInset = 0.85f;
    const Vector3 centre = base + Vector3(0, (conifer ? 2.8f : 3.0f) * scale, 0);
    kit::Make(world, "TreeCrown", parent).At(centre).SphereCollider((conifer ? 1.2f : 1.5f) * scale * kInset);
}

void BuildBlock(World& world, Transform* blocks, int bx, int bz, std::mt19937& random) {
    const L::Span sx = L::BlockX(bx), sz = L::BlockZ(bz);
    const std::string name = "Block_" + std::to_string(bx) + "_" + std::to_string(bz);
    GameObject* block = kit::Node(world, name, blocks, {sx.centre(), 0, sz.centre()});
    Transform* bt = block->transform();
    const Vector3 origin{sx.centre(), 0, sz.centre()};
    kit::MeshBatch look;

    // The pavement, flush enough with the road that nothing catches on it; a darker band at its
    // edge marks where the street ends.
    look.AddBox(Vector3(0, kPavementTop * 0.5f, 0), {sx.size(), kPavementTop, sz.size()}, kKerbLine);
    look.AddBox(Vector3(0, kPavementTop * 0.5f + 0.01f, 0), {sx.size() - 0.8f, kPavementTop, sz.size() - 0.8f},
                kPavement);

    std::uniform_real_distribution<float> unit(0, 1);
    int building = 0;
    for (int ix = 0; ix < 2; ++ix)
        for (int iz = 0; iz < 2; ++iz) {
            const Lot lot{bx, bz, ix, iz};
            if (IsPlaceLot(lot)) continue;  // a restaurant, a house or a fuel station stands there
            const Vector3 c = LotCentre(lot) - origin;
            const float w = LotSize(lot, true), d = LotSize(lot, false);
            if (unit(random) < 0.18f) {
                // A small park: grass and a few trees.
                look.AddBox(c + Vector3(0, kPavementTop + 0.01f, 0), {w, 0.02f, d}, kParkGrass);
                for (int t = 0; t < 4; ++t) {
                    const Vector3 at = c + Vector3((t % 2 ? 0.25f : -0.25f) * w, kPavementTop, (t / 2 ? 0.25f : -0.25f) * d);
                    const float scale = 0.9f + 0.3f * unit(random);
                    Tree(look, at, scale, t % 3 == 0);
                    Solid(world, bt, "TreeTrunk", at + Vector3(0, 1.2f, 0), {0.4f, 2.4f, 0.4f});
                    SolidCrown(world, bt, at, scale, t % 3 == 0);
                }
                continue;
            }
            const float setback = 0.6f + unit(random) * 1.6f;
            const float bw = w - setback * 2, bd = d - setback * 2;
            const float h = 6 + std::floor(unit(random) * 8) * 3.2f;  // two to nine storeys
            const Color facade = kFacades[static_cast<size_t>(random() % kFacades.size())];
            Building(look, c, bw, bd, h, facade);
            Solid(world, bt, ("Building_" + std::to_string(building++)).c_str(), c + Vector3(0, h * 0.5f, 0),
                  {bw, h, bd});
        }

    // Trees along the pavement's street side, leaving the corners to the lights and the doors
    // to the people in them.
    const float edgeX = sx.size() * 0.5f - 1.2f, edgeZ = sz.size() * 0.5f - 1.2f;
    for (float o = -edgeX + 7; o < edgeX - 5; o += 11) {
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 at(o, kPavementTop, side * edgeZ);
            if (OnAClearPavement(origin + at)) continue;
            Tree(look, at, 0.8f, false);
            Solid(world, bt, "TreeTrunk", at + Vector3(0, 1.1f, 0), {0.36f, 2.2f, 0.36f});
            SolidCrown(world, bt, at, 0.8f, false);
        }
    }
    // A street light at each corner, its lamp leaning over the street.
    for (float ox : {-1.0f, 1.0f})
        for (float oz : {-1.0f, 1.0f}) {
            const Vector3 at(ox * (sx.size() * 0.5f - 0.8f), kPavementTop, oz * (sz.size() * 0.5f - 0.8f));
            StreetLight(look, at, ox > 0 ? Vector3(1, 0, 0) : Vector3(-1, 0, 0));
            Solid(world, bt, "LightPole", at + Vector3(0, 2.75f, 0), {0.2f, 5.5f, 0.2f});
        }

    kit::Edit(*block).Mesh(look.Build(name), kit::BatchMaterial("Block"));
}

}  // namespace

void BuildBlocks(World& world, Transform* city) {
    GameObject* blocks = kit::Node(world, "Blocks", city);
    std::mt19937 random(20260101u);  // the same city on every load
    for (int bx = 0; bx < L::kBlocksPerSide; ++bx)
        for (int bz = 0; bz < L::kBlocksPerSide; ++bz) BuildBlock(world, blocks->transform(), bx, bz, random);
}

}  // namespace scenes::gameplay
