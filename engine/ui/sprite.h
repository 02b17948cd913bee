#pragma once
// A picture an Image draws: which texture and how big it is in pixels. Images share sprites by
// std::shared_ptr<const Sprite>; an Image without one draws its flat colour.
#include <memory>
#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

struct Sprite {
    std::string name;
    int textureId = 0;              // the renderer's texture handle; 0 = none (flat colour)
    Vector2 size{0.0f, 0.0f};       // pixels
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture it uses, 0..1
    float pixelsPerUnit = 100.0f;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
