/*
 * Puts the light in its world's GraphicsSystem while it is enabled and takes it out on disable,
 * because that registry holds plain pointers, and reports its settings to an inspector.
 */
#include "engine/graphics/light.h"

#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"

namespace engine {

void Light::OnEnable() { world().GetSystem<GraphicsSystem>().Add(this); }
void Light::OnDisable() { world().GetSystem<GraphicsSystem>().Remove(this); }

void Light::Inspect(Inspector& in) {
    in.Field("type", type == LightType::Directional ? "Directional" : "Point");
    in.Field("color", color);
    in.Field("intensity", intensity);
    in.Field("shadows", shadows != LightShadows::None);
}

}  // namespace engine
