#pragma once
// Framebuffers behind RenderTextures: made on first use, remade when the texture is resized,
// dropped when the RenderTexture is gone.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/graphics/render_texture.h"

namespace engine {

class RenderTargets {
public:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;  // RGBA8 texture, sampled by the canvas (a minimap image)
        GLuint depth = 0;  // renderbuffer
        uint64_t version = ~0ull;
        std::weak_ptr<const RenderTexture> owner;
    };

    // Binds nothing; returns the target, creating or resizing it. Null if the driver refuses.
    const Target* Get(const RenderTexturePtr& texture);
    // The colour texture of a target drawn earlier, or 0.
    GLuint ColorTextureOf(const RenderTexture& texture) const;
    void Collect();
    void Destroy();

private:
    static void Release(Target& t);
    std::unordered_map<uint64_t, Target> targets_;
};

}  // namespace engine
