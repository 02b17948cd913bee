#pragma once
// The game's shared colours and materials, so every scene looks like the same town: one grass,
// one asphalt, one brick, one set of interface tints. Colours are plain constants; materials are
// made once per build (a material is shared by every renderer that uses it, and a scene that
// changes one at run time changes all of them, so each build makes its own set rather than
// sharing one across worlds).
#include "engine/graphics/material.h"
#include "engine/math/color.h"

namespace scenes::kit {

using engine::Color;

namespace colour {
// ---- ground and buildings ----
inline constexpr Color kGrass{0.38f, 0.56f, 0.30f, 1};
inline constexpr Color kAsphalt{0.22f, 0.22f, 0.24f, 1};
inline constexpr Color kConcrete{0.62f, 0.61f, 0.58f, 1};
inline constexpr Color kBrick{0.62f, 0.30f, 0.22f, 1};
inline constexpr Color kWood{0.70f, 0.52f, 0.28f, 1};
inline constexpr Color kStripe{0.95f, 0.9f, 0.6f, 1};  // road markings, posts
inline constexpr Color kRoof{0.45f, 0.2f, 0.16f, 1};
inline constexpr Color kPlaster{0.88f, 0.84f, 0.74f, 1};
inline constexpr Color kGlass{0.5f, 0.8f, 1, 0.35f};
inline constexpr Color kZone{0.3f, 0.7f, 1.0f, 0.18f};  // a trigger's see-through marker

// ---- light ----
inline constexpr Color kSunlight{1.0f, 0.96f, 0.88f, 1};
inline constexpr Color kDaylightAmbient{0.42f, 0.45f, 0.52f, 1};

// ---- interface ----
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kTextSoft{1, 1, 1, 0.9f};   // labels on buttons
inline constexpr Color kTextHint{1, 1, 1, 0.85f};  // hints over the world
inline constexpr Color kTextDark{0.12f, 0.12f, 0.14f, 1};
inline constexpr Color kPanel{0.08f, 0.1f, 0.16f, 0.8f};
inline constexpr Color kTrack{0.1f, 0.1f, 0.12f, 0.85f};  // behind fills and sliders
inline constexpr Color kHoldButton{0.1f, 0.1f, 0.12f, 0.45f};
inline constexpr Color kButton{0.12f, 0.2f, 0.32f, 0.7f};
inline constexpr Color kButtonLight{0.96f, 0.96f, 0.96f, 1};
inline constexpr Color kAccent{0.3f, 0.6f, 1.0f, 1};
inline constexpr Color kGood{0.2f, 0.85f, 0.35f, 1};
inline constexpr Color kWarning{1, 0.85f, 0.3f, 1};
}  // namespace colour

// The ground and building materials of a town scene, under the names the dump shows.
struct TownMaterials {
    engine::MaterialPtr grass = engine::Material::Lit(colour::kGrass, "Grass");
    engine::MaterialPtr asphalt = engine::Material::Lit(colour::kAsphalt, "Asphalt");
    engine::MaterialPtr concrete = engine::Material::Lit(colour::kConcrete, "Concrete");
    engine::MaterialPtr brick = engine::Material::Lit(colour::kBrick, "Brick");
    engine::MaterialPtr wood = engine::Material::Lit(colour::kWood, "Crate");
    engine::MaterialPtr stripe = engine::Material::Lit(colour::kStripe, "Stripe");
    engine::MaterialPtr roof = engine::Material::Lit(colour::kRoof, "Roof");
    engine::MaterialPtr plaster = engine::Material::Lit(colour::kPlaster, "Plaster");
    engine::MaterialPtr glass = engine::Material::Transparent(colour::kGlass, "Glass");
};

}  // namespace scenes::kit
