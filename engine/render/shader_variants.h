#pragma once
// The forward renderer's programs, one per combination of the switches that hold for a whole
// draw: fog mode, lit or unlit, shadowed or not for surfaces; fog mode for sprites. Mesa's
// software rasteriser shades both sides of a branch even when its condition is a uniform, so a
// switch baked in as a define is what makes an unfogged or unshadowed pixel cheap. Each
// program is built the first time it is asked for and kept; its uniform locations are looked
// up once then.
#include <epoxy/gl.h>

#include <array>

#include "engine/render/gl_program.h"

namespace engine {

struct SurfaceVariant {
    int fogMode = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
    bool lit = true;
    bool shadows = false;  // lit only
    int index() const { return fogMode * 3 + (lit ? (shadows ? 2 : 1) : 0); }
};

struct SurfaceProgram {
    GlProgram program;
    GLint model = -1, normalMatrix = -1, viewProj = -1, shadowMatrix = -1, color = -1, vertexColors = -1,
          toLight = -1, lightColor = -1, ambient = -1, cameraPos = -1, fogColor = -1, fogParams = -1,
          shadowStrength = -1, shadowMapSize = -1, shadowMap = -1;
    // The frame-wide values (camera, light, fog, shadow map) were last written for this stamp.
    unsigned frameStamp = 0;
};

struct SpriteProgram {
    GlProgram program;
    GLint viewProj = -1, color = -1, softDisc = -1, cameraPos = -1, fogColor = -1, fogParams = -1;
    unsigned frameStamp = 0;
};

class ShaderVariants {
public:
    static constexpr int kFogModes = 4;

    // Null when the variant does not build (logged once).
    SurfaceProgram* Surface(const SurfaceVariant& variant);
    SpriteProgram* Sprite(int fogMode);
    void Destroy();

private:
    struct SurfaceSlot {
        SurfaceProgram p;
        bool tried = false;
    };
    struct SpriteSlot {
        SpriteProgram p;
        bool tried = false;
    };
    std::array<SurfaceSlot, kFogModes * 3> surfaces_{};
    std::array<SpriteSlot, kFogModes> sprites_{};
};

}  // namespace engine
