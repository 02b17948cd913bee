#pragma once
// Surface description shared by every renderer that uses it. The forward renderer has one
// shader family; a material picks its switches: tint, vertex colours, lighting and blending.
#include <memory>
#include <string>

#include "engine/math/color.h"

namespace engine {

enum class BlendMode {
    Opaque,       // depth-written, drawn first
    AlphaBlend,   // src*a + dst*(1-a), drawn back to front after the opaque pass
    Additive,     // src*a + dst, for glows and sparks
};

struct Material {
    std::string name = "Material";
    Color color = Color::white();  // multiplies the vertex colour (when used) and the lighting
    bool vertexColors = false;     // multiply by the mesh's per-vertex colours
    bool unlit = false;            // ignore lights and ambient: the colour as it is
    bool doubleSided = false;      // no back-face culling
    bool fog = true;               // take part in the scene fog
    BlendMode blend = BlendMode::Opaque;
    // Ties between transparent objects at the same distance break by this (lower first).
    int sortingOrder = 0;

    bool transparent() const { return blend != BlendMode::Opaque; }

    static std::shared_ptr<Material> Lit(Color color, std::string name = "Lit");
    static std::shared_ptr<Material> Unlit(Color color, std::string name = "Unlit");
    static std::shared_ptr<Material> Transparent(Color color, std::string name = "Transparent");
};

using MaterialPtr = std::shared_ptr<Material>;

inline std::shared_ptr<Material> Material::Lit(Color c, std::string n) {
    auto m = std::make_shared<Material>();
    m->name = std::move(n);
    m->color = c;
    return m;
}

inline std::shared_ptr<Material> Material::Unlit(Color c, std::string n) {
    auto m = Lit(c, std::move(n));
    m->unlit = true;
    return m;
}

inline std::shared_ptr<Material> Material::Transparent(Color c, std::string n) {
    auto m = Lit(c, std::move(n));
    m->blend = BlendMode::AlphaBlend;
    return m;
}

}  // namespace engine
