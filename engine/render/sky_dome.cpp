#include "engine/render/sky_dome.h"

#include <cmath>
#include <vector>

#include "engine/graphics/graphics_system.h"
#include "engine/math/mathf.h"
#include "engine/render/shaders.h"

namespace engine {

namespace {

// Ring elevations in degrees. Below the horizon the gradient is linear in height down to
// asin(1/6) and flat beyond; above it rises with height^0.6, steep at the horizon, so the rings
// crowd there. With 32 segments the interpolated colour is within 0.7 of a step of 8-bit colour.
constexpr float kRings[] = {-90, -40, -9.594f, -4.8f, 0,  0.1f, 0.25f, 0.5f, 1,  1.7f, 2.6f, 3.8f, 5.3f,
                            7,   9,   12,      15,    19, 24,   30,    37,   45, 55,   66,   78,   90};
constexpr int kSegments = 32;

Color HorizonOf(const RenderSettings& s) { return s.fog ? s.fogColor : s.skyHorizon; }
// With fog the ground below the horizon melts into it like the distant scene does.
Color GroundOf(const RenderSettings& s) { return s.fog ? s.fogColor : s.skyGround; }

void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

bool SkyDome::Create() {
    const std::string vs = std::string(shaders::kVersion) + shaders::kSkyVertex;
    const std::string fs = std::string(shaders::kVersion) + shaders::kSkyFragment;
    if (!program_.Build("sky", vs.c_str(), fs.c_str())) return false;
    viewProj_ = program_.Uniform("uViewProj");
    zenith_ = program_.Uniform("uZenith");
    horizon_ = program_.Uniform("uHorizon");
    ground_ = program_.Uniform("uGround");

    constexpr int rings = static_cast<int>(sizeof(kRings) / sizeof(kRings[0]));
    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<size_t>(rings * kSegments));
    for (float elevation : kRings) {
        const float e = elevation * Mathf::Deg2Rad;
        for (int s = 0; s < kSegments; ++s) {
            const float a = static_cast<float>(s) * 2 * Mathf::PI / kSegments;
            vertices.emplace_back(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
        }
    }
    // Seen from inside; the dome is drawn without culling, so the winding does not matter.
    std::vector<unsigned> indices;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const unsigned a = static_cast<unsigned>(r * kSegments + s);
            const unsigned b = static_cast<unsigned>(r * kSegments + (s + 1) % kSegments);
            const unsigned c = a + kSegments, d = b + kSegments;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    indexCount_ = static_cast<GLsizei>(indices.size());

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vector3)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void SkyDome::Destroy() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
    indexCount_ = 0;
    program_.Destroy();
}

Color SkyDome::ColorAt(const RenderSettings& s, const Vector3& direction) {
    const float y = direction.normalized().y;
    if (y >= 0) return Color::LerpUnclamped(HorizonOf(s), s.skyZenith, std::pow(y, 0.6f));
    return Color::LerpUnclamped(HorizonOf(s), GroundOf(s), std::min(1.0f, -y * 6));
}

void SkyDome::Draw(const RenderSettings& settings, const Matrix4x4& viewProj) {
    if (!vao_) return;
    program_.Use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
    SetColor3(zenith_, settings.skyZenith);
    SetColor3(horizon_, HorizonOf(settings));
    SetColor3(ground_, GroundOf(settings));
    // At the far plane exactly: depth clamp keeps the dome from being clipped there, and the
    // depth test (less or equal) lets it through only where the clear value is still.
    glEnable(GL_DEPTH_CLAMP);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_DEPTH_CLAMP);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
