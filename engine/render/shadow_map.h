#pragma once
// Depth texture for the directional light's shadows, sampled with hardware comparison.
#include <epoxy/gl.h>

namespace engine {

class ShadowMap {
public:
    bool Create(int size);
    void Destroy();
    bool valid() const { return framebuffer_ != 0; }
    int size() const { return size_; }
    GLuint texture() const { return texture_; }
    // Binds the map as the target and clears its depth.
    void BeginPass() const;
    // Binds the map as the target holding a copy of `source` (of the same size).
    void BeginPassFrom(const ShadowMap& source) const;

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

}  // namespace engine
