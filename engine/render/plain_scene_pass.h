#pragma once
// The simplest 3D pass that shows a world's meshes: one camera, a solid clear, every enabled
// mesh renderer drawn in registration order with one plain lit shader (sun and ambient, no
// shadows, fog, sky, culling or sorting). It is the floor the benchmarks hold the forward
// renderer against: what the same meshes cost when nothing clever and nothing pretty is done.
#include <epoxy/gl.h>

#include "engine/render/gl_program.h"
#include "engine/render/gpu_mesh_cache.h"

namespace engine {

class GraphicsSystem;

class PlainScenePass {
public:
    PlainScenePass() = default;
    PlainScenePass(const PlainScenePass&) = delete;
    PlainScenePass& operator=(const PlainScenePass&) = delete;

    // Needs a current GL 3.3 context; false (logged) when the shader does not build.
    bool Init();
    void Shutdown();
    // Draws through the main camera (else the first screen camera) into framebuffer 0.
    void Render(GraphicsSystem& graphics, int screenWidth, int screenHeight);
    int drawCalls() const { return drawCalls_; }

private:
    GlProgram program_;
    GpuMeshCache meshes_;
    GLint model_ = -1, normalMatrix_ = -1, viewProj_ = -1, color_ = -1, toLight_ = -1, lightColor_ = -1,
          ambient_ = -1;
    int drawCalls_ = 0;
    int frame_ = 0;
};

}  // namespace engine
