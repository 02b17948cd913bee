#pragma once
// The sky gradient of cameras that clear to the sky: a dome of directions drawn after the
// opaque meshes, at the far plane, so only the pixels nothing else covers are shaded, and with
// the gradient worked out per vertex, so those pixels cost a flat fill. An orthographic view
// looks one way only: its sky is one colour, a clear.
#include <epoxy/gl.h>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/gl_program.h"

namespace engine {

struct RenderSettings;

class SkyDome {
public:
    bool Create();
    void Destroy();

    // The gradient's colour along a direction (what the dome shows there).
    static Color ColorAt(const RenderSettings& settings, const Vector3& direction);
    // Draws the dome where the depth buffer is still clear; leaves its program bound.
    void Draw(const RenderSettings& settings, const Matrix4x4& viewProj);
    int indexCount() const { return indexCount_; }

private:
    GlProgram program_;
    GLint viewProj_ = -1, zenith_ = -1, horizon_ = -1, ground_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine
