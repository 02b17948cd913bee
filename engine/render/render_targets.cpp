/*
 * Keeps one framebuffer per render texture id, with a colour texture and a depth-stencil
 * renderbuffer. Get returns the existing one while the version matches and otherwise frees and
 * rebuilds all three objects at the current size. ColorTextureOf only looks up what Get has built,
 * and Collect frees targets whose weak owner has expired.
 */
#include "engine/render/render_targets.h"

#include "engine/core/log.h"

namespace engine {

const RenderTargets::Target* RenderTargets::Get(const RenderTexturePtr& texture) {
    if (!texture) return nullptr;
    Target& t = targets_[texture->id()];
    // The framebuffer test matters after a failed build: the version already matches then, but the
    // handles are 0, so the next Get tries again.
    if (t.version == texture->version() && t.framebuffer) return &t;
    Release(t);
    t.owner = texture;
    t.version = texture->version();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture->width(), texture->height());
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // A rebuild leaves framebuffer 0 and texture 0 bound, whatever was bound before, so callers
    // bind the target after Get.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(Log::Str("Render texture ", texture->width(), "x", texture->height(), " is not usable (status ",
                            static_cast<int>(status), ")"));
        // The entry stays in the map with zero handles, so ColorTextureOf answers 0 for it.
        Release(t);
        return nullptr;
    }
    return &t;
}

GLuint RenderTargets::ColorTextureOf(const RenderTexture& texture) const {
    auto it = targets_.find(texture.id());
    return it == targets_.end() ? 0 : it->second.color;
}

void RenderTargets::Release(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroed handles make a second Release do nothing, which Get relies on when it calls this for
    // a brand-new entry.
    t.framebuffer = t.color = t.depth = 0;
}

void RenderTargets::Collect() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderTargets::Destroy() {
    for (auto& [id, t] : targets_) Release(t);
    targets_.clear();
}

}  // namespace engine
