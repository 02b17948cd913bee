#pragma once
// A light source. The forward renderer lights with one directional light (the brightest
// enabled one) plus the scene's ambient light; it shines along the transform's forward.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  // metres (point lights)
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;
};

}  // namespace engine
