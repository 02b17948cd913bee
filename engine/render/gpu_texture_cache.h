#pragma once
// Device copies of canvas textures, refreshed when a texture's version changes and dropped
// when the texture is gone.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/graphics/texture2d.h"

namespace engine {

class GpuTextureCache {
public:
    GLuint Get(const Texture2DPtr& texture);
    void Collect();
    void Destroy();

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
        std::weak_ptr<const Texture2D> owner;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
