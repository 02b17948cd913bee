#pragma once
// Draws the world's cameras: per camera a clear (colour or depth), the opaque meshes front to
// back, the sky where they left the depth clear, then transparent meshes, line ribbons and
// particle billboards back to front. One directional light with optional shadow map, ambient
// light and fog. Every list used per frame keeps its capacity, so a steady frame allocates
// nothing.
//
// Tuned for a software rasteriser (Mesa's llvmpipe) as much as for a GPU: pixels cost far more
// than draws there, so each pixel runs a program built for exactly its switches (see
// ShaderVariants), the sky is shaded only where it shows, and the shadow filter takes four taps.
#include <epoxy/gl.h>

#include <vector>

#include "engine/graphics/graphics_system.h"
#include "engine/graphics/material.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/gl_program.h"
#include "engine/render/frustum.h"
#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/render_targets.h"
#include "engine/render/shader_variants.h"
#include "engine/render/shadow_caster_cache.h"
#include "engine/render/shadow_map.h"
#include "engine/render/sky_dome.h"
#include "engine/render/sprite_batch.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class LineRenderer;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int meshUploads = 0;
    int particles = 0;
    int shadowCasters = 0;        // in the shadow map this frame
    int shadowCastersReused = 0;  // of those, taken from the cached map without a draw
};

class ForwardRenderer {
public:
    struct Options {
        bool shadows = true;
        // 1024 texels over the shadow distance, blurred by the 3x3 filter, look like 2048 did
        // with it; filling and clearing a quarter of the texels pays on a software rasteriser.
        int shadowMapSize = 1024;
        // Keep the still casters' part of the map from frame to frame (see ShadowCasterCache).
        bool cacheStillShadows = true;
    };

    ForwardRenderer() = default;
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;

    // Needs a current GL 3.3 context. False (logged) when a shader does not build.
    bool Init(const Options& options);
    void Shutdown();

    // Draws every enabled camera of `graphics` into its target; the screen is framebuffer 0 of
    // `screenWidth` x `screenHeight` pixels.
    void Render(GraphicsSystem& graphics, int screenWidth, int screenHeight);
    const RenderStats& stats() const { return stats_; }
    // The colour texture behind a render texture (for drawing it on the canvas), or 0.
    GLuint TextureOf(const RenderTexture& texture) const { return targets_.ColorTextureOf(texture); }

private:
    struct Item {
        MeshRenderer* renderer = nullptr;
        const GpuMesh* gpu = nullptr;
        const Material* material = nullptr;
        Matrix4x4 model;
        Matrix4x4 normal;
        Bounds bounds;
        int layer = 0;
        bool castsShadows = false;
    };
    struct Sorted {
        int index;
        float key;
    };
    struct SpriteRun {
        int firstQuad;
        int quads;
        const Material* material;
        bool softDisc;
        float distance;
    };

    // What every surface program of one camera is given once (see SurfaceProgram::frameStamp).
    struct FrameValues {
        Matrix4x4 viewProj;
        Vector3 toLight;
        Color lightColor;
        Color ambient;
        Vector3 eye;
        Color fogColor;
        Vector3 fogParams;
        int fogMode = 0;
    };

    void GatherItems(GraphicsSystem& graphics);
    void RenderShadows(GraphicsSystem& graphics, const Camera* reference);
    void DrawCasters(bool cached);
    void RenderCamera(GraphicsSystem& graphics, const Camera& camera, GLuint framebuffer, int targetW, int targetH);
    void SetFrameValues(GraphicsSystem& graphics, const Camera& camera, const Matrix4x4& viewProj);
    void DrawOpaque(const Camera& camera, const Frustum& frustum);
    void DrawTransparent(GraphicsSystem& graphics, const Camera& camera, const Frustum& frustum);
    void DrawSprites(GraphicsSystem& graphics, const Camera& camera, const Frustum& frustum);
    void BuildSprites(GraphicsSystem& graphics, const Camera& camera, const Frustum* frustum);
    SurfaceProgram* BindSurface(const Item& item);
    void DrawSurface(const Item& item);
    void SetCulling(bool cull);
    void ApplyBlend(const Material& material);

    Options options_;
    GlProgram depth_;
    GLint depthModel_ = -1, depthLightViewProj_ = -1;
    ShaderVariants variants_;
    SkyDome sky_;
    GpuMeshCache meshes_;
    RenderTargets targets_;
    ShadowMap shadowMap_;
    ShadowMap stillMap_;  // the still casters' part, while the cache holds
    ShadowCasterCache casterCache_;
    GLuint shadowTexture_ = 0;  // the map this frame's surfaces read
    SpriteBatch sprites_;

    std::vector<Item> items_;
    std::vector<Sorted> order_;
    std::vector<Sorted> cameraOrder_;
    std::vector<SpriteRun> spriteRuns_;
    std::vector<Vector3> ribbonVertices_;
    std::vector<Color> ribbonColors_;
    Material defaultMaterial_;        // a renderer without a material: plain lit grey-white
    Material defaultSpriteMaterial_;  // particles and lines without one: unlit, alpha-blended
    bool shadowsThisFrame_ = false;
    Matrix4x4 shadowMatrix_;
    Frustum shadowBox_{Matrix4x4::identity()};  // the light's box of this frame's shadow map
    float shadowStrength_ = 1;
    RenderStats stats_;
    int frame_ = 0;

    FrameValues frameValues_;
    unsigned frameStamp_ = 0;  // one per camera drawn
    // GL state as last set in this pass, so unchanged state is not written again.
    GLuint boundProgram_ = 0;
    int cullEnabled_ = -1;  // unknown
};

}  // namespace engine
