/*
 * Builds shader programs on demand and keeps them in fixed arrays, one slot per variant. A request
 * is turned into a slot index; the first one composes the source from the variant's defines and
 * the shared GLSL, builds it and looks up the uniforms, and later ones return the same slot.
 * Returned pointers point into this object, and their programs last until Destroy, which needs the
 * GL context.
 */
#include "engine/render/shader_variants.h"

#include <string>

#include "engine/render/shaders.h"

namespace engine {

namespace {

// The order matters: GLSL wants #version first, the defines must come before the code that tests
// them, and FogFactor before the body that calls it.
std::string Compose(const std::string& defines, const char* body, bool withFog) {
    std::string s = shaders::kVersion;
    s += defines;
    if (withFog) s += shaders::kFogFactor;
    s += body;
    return s;
}

std::string FogDefine(int fogMode) { return "#define FOG_MODE " + std::to_string(fogMode) + "\n"; }

}  // namespace

SurfaceProgram* ShaderVariants::Surface(const SurfaceVariant& v) {
    // Keeps the index inside the array. Fog mode 2, lit and shadowed, is slot 2 * 3 + 2 = 8, and
    // the highest is 3 * 3 + 2 = 11 of 12 slots.
    if (v.fogMode < 0 || v.fogMode >= kFogModes) return nullptr;
    SurfaceSlot& slot = surfaces_[static_cast<size_t>(v.index())];
    if (!slot.tried) {
        // Set before the build, so a variant that fails isn't compiled and logged again on every
        // draw.
        slot.tried = true;
        // An unlit variant gets SHADOWS 0 even if its shadows flag is set. index() ignores the
        // flag in the same case, so both requests share one slot and one source.
        const std::string defines = FogDefine(v.fogMode) + "#define LIT " + (v.lit ? "1" : "0") +
                                    "\n#define SHADOWS " + (v.lit && v.shadows ? "1" : "0") + "\n";
        const std::string vs = Compose(defines, shaders::kSurfaceVertex, false);
        const std::string fs = Compose(defines, shaders::kSurfaceFragment, true);
        SurfaceProgram& p = slot.p;
        if (p.program.Build("surface", vs.c_str(), fs.c_str())) {
            const GlProgram& g = p.program;
            // A uniform the variant compiles out, such as uFogColor with fog mode 0, has location
            // -1, and GL ignores writes to that.
            p.model = g.Uniform("uModel");
            p.normalMatrix = g.Uniform("uNormalMatrix");
            p.viewProj = g.Uniform("uViewProj");
            p.shadowMatrix = g.Uniform("uShadowMatrix");
            p.color = g.Uniform("uColor");
            p.vertexColors = g.Uniform("uVertexColors");
            p.toLight = g.Uniform("uToLight");
            p.lightColor = g.Uniform("uLightColor");
            p.ambient = g.Uniform("uAmbient");
            p.cameraPos = g.Uniform("uCameraPos");
            p.fogColor = g.Uniform("uFogColor");
            p.fogParams = g.Uniform("uFogParams");
            p.shadowStrength = g.Uniform("uShadowStrength");
            p.shadowMapSize = g.Uniform("uShadowMapSize");
            p.shadowMap = g.Uniform("uShadowMap");
        }
    }
    // A failed build leaves the program id at 0, so this gives null on the first request and on
    // each later one.
    return slot.p.program.id() ? &slot.p : nullptr;
}

// Works like Surface, but fog mode is the only switch, so it serves directly as the slot index.
SpriteProgram* ShaderVariants::Sprite(int fogMode) {
    if (fogMode < 0 || fogMode >= kFogModes) return nullptr;
    SpriteSlot& slot = sprites_[static_cast<size_t>(fogMode)];
    if (!slot.tried) {
        slot.tried = true;
        const std::string defines = FogDefine(fogMode);
        const std::string vs = Compose(defines, shaders::kSpriteVertex, false);
        const std::string fs = Compose(defines, shaders::kSpriteFragment, true);
        SpriteProgram& p = slot.p;
        if (p.program.Build("sprite", vs.c_str(), fs.c_str())) {
            const GlProgram& g = p.program;
            p.viewProj = g.Uniform("uViewProj");
            p.color = g.Uniform("uColor");
            p.softDisc = g.Uniform("uSoftDisc");
            p.cameraPos = g.Uniform("uCameraPos");
            p.fogColor = g.Uniform("uFogColor");
            p.fogParams = g.Uniform("uFogParams");
        }
    }
    return slot.p.program.id() ? &slot.p : nullptr;
}

void ShaderVariants::Destroy() {
    for (SurfaceSlot& s : surfaces_) {
        s.p.program.Destroy();
        // Clearing the mark lets the next request build the program again and look up its uniforms
        // afresh. It also gives a variant that failed another try.
        s.tried = false;
    }
    for (SpriteSlot& s : sprites_) {
        s.p.program.Destroy();
        s.tried = false;
    }
}

}  // namespace engine
