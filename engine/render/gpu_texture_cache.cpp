/*
 * Maps each texture id to a GL texture that Get creates on the first request and fills when the
 * stored version differs from the texture's own. Entries hold only a weak reference, so the cache
 * doesn't keep a texture alive; Collect later frees those whose owner is gone. All three methods
 * make GL calls and need the context current.
 */
#include "engine/render/gpu_texture_cache.h"

namespace engine {

GLuint GpuTextureCache::Get(const Texture2DPtr& texture) {
    if (!texture) return 0;
    Entry& e = entries_[texture->id()];
    // A fresh entry from operator[] has id 0, which marks the GL texture as not made yet.
    if (e.id == 0) {
        glGenTextures(1, &e.id);
        e.owner = texture;
    }
    if (e.version != texture->version()) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows bottom first, as GL reads them: texture coordinates need no flip.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps, so without
        // this the texture would be incomplete.
        const GLint filter = texture->smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        e.version = texture->version();
    }
    return e.id;
}

void GpuTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextureCache::Destroy() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.id);
    entries_.clear();
}

}  // namespace engine
