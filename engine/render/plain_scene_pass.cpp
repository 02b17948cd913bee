/*
 * Draws a world's meshes straight to the window with one shader and one draw call per mesh. Init
 * builds the program and keeps its uniform locations; Render clears the screen, sets the camera
 * and light values once, then sets matrices and colour for each mesh, whose buffers come from the
 * mesh cache. Init must succeed before Render, and Shutdown needs the same GL context still alive.
 */
#include "engine/render/plain_scene_pass.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/shaders.h"

namespace engine {

namespace {

// The attribute locations must stay equal to the slots in shaders.h, since Render sets its default
// normal and colour through those constants.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor * vColor;
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * max(dot(n, uToLight), 0.0)), base.a);
}
)";

const Camera* ScreenCamera(const GraphicsSystem& graphics) {
    if (const Camera* c = graphics.mainCamera()) return c;
    // With no main camera, cameras that draw into a texture are passed over, as their picture
    // isn't meant for the window.
    for (const Camera* c : graphics.cameras())
        if (!c->targetTexture) return c;
    return nullptr;
}

}  // namespace

bool PlainScenePass::Init() {
    if (!program_.Build("plain", kVertex, kFragment)) return false;
    model_ = program_.Uniform("uModel");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    viewProj_ = program_.Uniform("uViewProj");
    color_ = program_.Uniform("uColor");
    toLight_ = program_.Uniform("uToLight");
    lightColor_ = program_.Uniform("uLightColor");
    ambient_ = program_.Uniform("uAmbient");
    return true;
}

void PlainScenePass::Shutdown() {
    meshes_.Destroy();
    program_.Destroy();
}

void PlainScenePass::Render(GraphicsSystem& graphics, int screenWidth, int screenHeight) {
    drawCalls_ = 0;
    meshes_.BeginFrame();
    // Looking for entries of vanished meshes is spread out to once in 120 frames.
    if (++frame_ % 120 == 0) meshes_.Collect();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A scissor box left on would also clip the clear below.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, screenWidth, screenHeight);
    const Camera* camera = ScreenCamera(graphics);
    const Color sky = camera ? camera->backgroundColor : Color::black();
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear leaves the depth buffer untouched while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the window has still been cleared, to black, so no old picture remains.
    if (!camera) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    // A mesh whose vertex array leaves normals or colours disabled reads these constants instead:
    // it is lit as if facing up, and its colour is plain white.
    glVertexAttrib3f(shaders::kNormal, 0, 1, 0);
    glVertexAttrib4f(shaders::kColor, 1, 1, 1, 1);
    program_.Use();
    const Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
    const RenderSettings& settings = graphics.renderSettings();
    glUniform3f(ambient_, settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
    if (const Light* sun = graphics.sun()) {
        const Vector3 toLight = -sun->transform()->forward();
        // A negative intensity counts as zero, so a light can't darken the scene.
        const float k = std::max(0.0f, sun->intensity);
        glUniform3f(toLight_, toLight.x, toLight.y, toLight.z);
        glUniform3f(lightColor_, sun->color.r * k, sun->color.g * k, sun->color.b * k);
    } else {
        // The black light colour cancels the sun term, so the direction only has to be a valid
        // one.
        glUniform3f(toLight_, 0, 1, 0);
        glUniform3f(lightColor_, 0, 0, 0);
    }
    for (const MeshRenderer* r : graphics.meshRenderers()) {
        const MeshFilter* f = r->filter();
        // Get may upload the mesh here, so the first draw of a mesh costs more than later ones.
        // Null means there is nothing to draw.
        const GpuMesh* gpu = f ? meshes_.Get(f->sharedMesh()) : nullptr;
        if (!gpu) continue;
        const Matrix4x4 model = r->transform()->localToWorldMatrix();
        glUniformMatrix4fv(model_, 1, GL_FALSE, model.m);
        // The inverse transpose keeps normals perpendicular under uneven scale. With x scaled by
        // 2, the slope (1,-1,0) becomes (2,-1,0) and its normal (1,1,0) becomes (0.5,1,0); their
        // dot product is still 0. The shader normalises the length.
        glUniformMatrix4fv(normalMatrix_, 1, GL_FALSE, model.inverse().transpose().m);
        const Color c = r->sharedMaterial() ? r->sharedMaterial()->color : Color(0.85f, 0.85f, 0.85f, 1);
        glUniform4f(color_, c.r, c.g, c.b, c.a);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
