/*
 * Draws a frame with OpenGL: a shadow map for the sun first, then each camera's opaque meshes,
 * sky, transparent meshes and sprites. GatherItems builds one list of meshes per frame, and the
 * shadow pass and the cameras refer to it by index, so it must not change until the frame is done.
 * The bound program, the culling switch and a stamp per surface program are remembered to skip
 * repeated GL calls; code that changes that GL state directly has to reset the remembered values.
 * Init has to succeed before Render, and the GL context must be current for both and for Shutdown.
 */
#include "engine/render/forward_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/draw_pose.h"
#include "engine/render/shaders.h"

namespace engine {

namespace {

// Sent without transposing, so m.m must hold the matrix column by column, as GL reads it.
void SetMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }
void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// Whatever no camera covers stays black, not last frame's picture.
void ClearScreen(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box, so one left on would keep part of the screen from being
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The number selects a shader variant, with 0 for no fog. A mode outside the enumeration also ends
// up as 0.
int FogModeIndex(const RenderSettings& s) {
    if (!s.fog) return 0;
    switch (s.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // Arvo's method: the world box of a transformed box from the absolute matrix.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        // Absolute values let every axis add to the size whatever its sign. A quarter turn about z
        // has the rows (0, -1, 0), (1, 0, 0) and (0, 0, 1), so extents (2, 1, 1) become (1, 2, 1).
        e[row] = Mathf::Abs(m(row, 0)) * local.extents.x + Mathf::Abs(m(row, 1)) * local.extents.y +
                 Mathf::Abs(m(row, 2)) * local.extents.z;
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace

// Fails only when the depth, sky or basic surface programs cannot be built. Shadow maps that
// cannot be created switch their option off instead, and the scene is drawn without them.
bool ForwardRenderer::Init(const Options& options) {
    options_ = options;
    bool ok = depth_.Build("depth", (std::string(shaders::kVersion) + shaders::kDepthVertex).c_str(),
                           (std::string(shaders::kVersion) + shaders::kDepthFragment).c_str());
    // The call stands before "&& ok" so that it still runs after an earlier failure.
    ok = sky_.Create() && ok;
    // The variants every lit scene uses, built now rather than in the first frame that needs them.
    ok = variants_.Surface({0, true, false}) && ok;
    if (!ok) return false;
    depthModel_ = depth_.Uniform("uModel");
    depthLightViewProj_ = depth_.Uniform("uLightViewProj");

    sprites_.Create();
    const int mapSize = std::clamp(options_.shadowMapSize, 256, 8192);
    if (options_.shadows && !shadowMap_.Create(mapSize)) options_.shadows = false;
    // Tried only while shadows are still on, since the line above may just have turned them off.
    // Without the second map all casters are redrawn each frame.
    if (options_.shadows && options_.cacheStillShadows && !stillMap_.Create(mapSize)) options_.cacheStillShadows = false;
    // A newly created still map holds no casters yet, so nothing may count as cached in it.
    casterCache_.Invalidate();

    defaultMaterial_.name = "Default";
    defaultMaterial_.color = Color(0.85f, 0.85f, 0.85f, 1);
    defaultSpriteMaterial_.name = "Default-Sprite";
    defaultSpriteMaterial_.unlit = true;
    defaultSpriteMaterial_.blend = BlendMode::AlphaBlend;
    defaultSpriteMaterial_.doubleSided = true;

    items_.reserve(1024);
    order_.reserve(1024);
    cameraOrder_.reserve(8);
    spriteRuns_.reserve(64);
    return true;
}

void ForwardRenderer::Shutdown() {
    meshes_.Destroy();
    targets_.Destroy();
    shadowMap_.Destroy();
    stillMap_.Destroy();
    casterCache_.Invalidate();
    sprites_.Destroy();
    variants_.Destroy();
    sky_.Destroy();
    depth_.Destroy();
}

// ---- frame ---------------------------------------------------------------------------------

void ForwardRenderer::Render(GraphicsSystem& graphics, int screenWidth, int screenHeight) {
    stats_ = RenderStats();
    meshes_.BeginFrame();
    if (++frame_ % 120 == 0) {
        meshes_.Collect();
        targets_.Collect();
    }
    // Streams a mesh does not have read these constants (they are context state, not VAO state).
    glVertexAttrib3f(shaders::kNormal, 0, 1, 0);
    glVertexAttrib4f(shaders::kColor, 1, 1, 1, 1);
    glVertexAttrib2f(shaders::kUV, 0, 0);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes as well, so something drawn exactly at the far plane still shows over a
    // cleared depth buffer.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // engine meshes wind clockwise seen from the front
    glCullFace(GL_BACK);

    GatherItems(graphics);

    // Cameras into textures first (their pictures may be shown by later cameras or the canvas),
    // then the screen; each group by depth, ties by the order they were enabled.
    cameraOrder_.clear();
    const auto& cams = graphics.cameras();
    // Only indices and keys are sorted; the graphics system's own camera list keeps its order.
    for (size_t i = 0; i < cams.size(); ++i) cameraOrder_.push_back({static_cast<int>(i), cams[i]->depth});
    std::sort(cameraOrder_.begin(), cameraOrder_.end(), [&cams](const Sorted& a, const Sorted& b) {
        const bool ta = cams[static_cast<size_t>(a.index)]->targetTexture != nullptr;
        const bool tb = cams[static_cast<size_t>(b.index)]->targetTexture != nullptr;
        if (ta != tb) return ta;
        // std::sort does not keep ties in order, so the index settles them. A texture camera of
        // depth 5 still runs before a screen camera of depth -1.
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });

    // The shadow map is fitted to one camera and shared by the rest of the frame: the main camera,
    // else the first that draws to the screen. If there is neither, RenderShadows returns early
    // and surfaces are drawn without shadows.
    const Camera* reference = graphics.mainCamera();
    if (!reference)
        for (const Camera* c : cams)
            if (!c->targetTexture) {
                reference = c;
                break;
            }
    // Runs before the cameras because they all read the map. It binds its own targets, and
    // RenderCamera binds the right framebuffer again.
    RenderShadows(graphics, reference);

    bool screenDrawn = false;
    for (const Sorted& s : cameraOrder_) {
        const Camera& cam = *cams[static_cast<size_t>(s.index)];
        if (cam.targetTexture) {
            const RenderTargets::Target* t = targets_.Get(cam.targetTexture);
            // A camera whose texture has no target this frame is skipped and not counted.
            if (!t) continue;
            RenderCamera(graphics, cam, t->framebuffer, cam.targetTexture->width(), cam.targetTexture->height());
        } else {
            // The screen is cleared once, before its first camera, so later cameras can draw over
            // or beside the earlier ones' pictures.
            if (!screenDrawn) {
                ClearScreen(screenWidth, screenHeight);
                screenDrawn = true;
            }
            RenderCamera(graphics, cam, 0, screenWidth, screenHeight);
        }
        ++stats_.cameras;
    }
    // Reached uncleared when there are no cameras or all of them draw into textures.
    if (!screenDrawn) ClearScreen(screenWidth, screenHeight);
    // Puts this state back so that whatever draws next in the context meets no leftover scissor,
    // program or blending.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    stats_.meshUploads = meshes_.uploadsThisFrame();
}

// Items hold plain pointers to renderers, materials and GPU meshes, which is why the list is
// rebuilt for each frame. No camera culling happens here: each camera culls for itself, and a mesh
// out of view may still cast a shadow into it.
void ForwardRenderer::GatherItems(GraphicsSystem& graphics) {
    items_.clear();
    // One value for the whole frame, so all interpolated bodies are drawn at the same moment.
    const float alpha = Time::fixedInterpolation();
    for (MeshRenderer* r : graphics.meshRenderers()) {
        const MeshFilter* f = r->filter();
        if (!f || !f->sharedMesh()) continue;
        const GpuMesh* gpu = meshes_.Get(f->sharedMesh());
        if (!gpu) continue;
        Item it;
        it.renderer = r;
        it.gpu = gpu;
        it.material = r->sharedMaterial() ? r->sharedMaterial().get() : &defaultMaterial_;
        it.model = DrawMatrix(*r, alpha);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // scaling x by 2 halves the x part of the normal.
        it.normal = it.model.inverse().transpose();
        it.bounds = TransformBounds(f->sharedMesh()->bounds(), it.model);
        it.layer = r->gameObject()->layer();
        // Transparent materials cast no shadow whatever the renderer's mode says, as the depth
        // pass could only give them a solid one.
        it.castsShadows = r->shadowCastingMode == ShadowCastingMode::On && !it.material->transparent();
        items_.push_back(it);
    }
}

// ---- shadows -------------------------------------------------------------------------------

void ForwardRenderer::RenderShadows(GraphicsSystem& graphics, const Camera* reference) {
    // Cleared first, so each early return leaves BindSurface choosing variants without shadows.
    shadowsThisFrame_ = false;
    const Light* sun = graphics.sun();
    if (!options_.shadows || !shadowMap_.valid() || !sun || sun->shadows == LightShadows::None || !reference) return;

    // A light-space box around the part of the view nearest the camera, snapped to whole shadow
    // texels so the edges do not crawl as the camera moves.
    const float distance = std::max(5.0f, graphics.renderSettings().shadowDistance);
    // The box is centred one radius ahead of the camera. With a distance of 50 the radius is 25,
    // and the box reaches from about the camera to 50 units along its view.
    const float radius = distance * 0.5f;
    const Vector3 dir = sun->transform()->forward();
    // A nearly vertical light is almost parallel to the up vector, which then cannot fix the
    // rotation about the light's axis; forward is used instead.
    const Quaternion lightRot = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    const Vector3 focus = reference->transform()->position() + reference->transform()->forward() * radius;
    const Quaternion inv = Quaternion::Inverse(lightRot);
    Vector3 local = inv * focus;
    // The world size of one shadow texel: radius 25 on a map of 2048 gives 50 / 2048, about
    // 0.0244.
    const float texel = 2 * radius / static_cast<float>(shadowMap_.size());
    // Snapping happens in light space, where x and y run along the map's texel grid. With that
    // texel size, 1.03 becomes 42 whole texels, about 1.025. Depth has no texels, so z is left as
    // it is.
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const Vector3 centre = lightRot * local;
    // Three radii before the centre and three behind it. With radius 25 the eye stands 75 units
    // back, so tall or distant casters between the light and the viewed area still land in the
    // map.
    const float depthRange = radius * 6;
    const Vector3 eye = centre - dir * (depthRange * 0.5f);
    // The flip turns the engine's forward, +z, into the -z that the projection looks along.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, lightRot, Vector3::one()).inverse();
    const Matrix4x4 proj = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.1f, depthRange);
    const Matrix4x4 lightViewProj = proj * view;
    const Frustum frustum(lightViewProj);

    casterCache_.Begin(lightViewProj);
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // Culled against the light's box and not the camera's view, so an object behind the viewer
        // can still throw its shadow into the picture.
        if (!it.castsShadows || !frustum.MayContain(it.bounds)) continue;
        // Holds what can change a caster's picture in the depth map: its mesh, the mesh's version,
        // its place and its sidedness. Colour is left out because the depth pass does not use it.
        // A new input to DrawCasters belongs in this key too.
        ShadowCasterKey key;
        key.mesh = it.renderer->filter()->sharedMesh()->id();
        key.meshVersion = it.gpu->version;
        key.model = it.model;
        key.doubleSided = it.material->doubleSided;
        // Stores the index into items_, which DrawCasters uses to find the mesh again.
        casterCache_.Note(static_cast<int>(i), it.renderer, key);
    }
    const ShadowCasterCache::Plan plan =
        options_.cacheStillShadows ? casterCache_.Decide() : ShadowCasterCache::Plan::DrawAll;
    stats_.shadowCasters = static_cast<int>(casterCache_.noted().size());

    depth_.Use();
    SetMatrix(depthLightViewProj_, lightViewProj);
    // Back faces into the map: thin walls and the ground do not shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    if (plan == ShadowCasterCache::Plan::DrawAll) {
        shadowMap_.BeginPass();
        DrawCasters(false);
        shadowTexture_ = shadowMap_.texture();
    } else {
        // Still casters have a map of their own. Rebuild draws them into it again; otherwise its
        // content from an earlier frame is used and they are only counted as reused.
        if (plan == ShadowCasterCache::Plan::Rebuild) {
            stillMap_.BeginPass();
            DrawCasters(true);
        } else {
            for (const ShadowCasterCache::Noted& n : casterCache_.noted()) stats_.shadowCastersReused += n.cached ? 1 : 0;
        }
        bool moving = false;
        for (const ShadowCasterCache::Noted& n : casterCache_.noted()) moving = moving || !n.cached;
        if (moving) {
            // Moving casters go into the other map, started from the still one, so the still map
            // never contains anything that moves and can serve the next frame.
            shadowMap_.BeginPassFrom(stillMap_);
            DrawCasters(false);
            shadowTexture_ = shadowMap_.texture();
        } else {
            shadowTexture_ = stillMap_.texture();  // nothing moves: read the cached map itself
        }
    }
    // SetCulling only switches culling on or off and never picks the face, so the cameras depend
    // on this being back faces again.
    glCullFace(GL_BACK);
    // Clip space to texture space, so the shader reads the map without a divide or a remap.
    shadowMatrix_ = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * lightViewProj;
    shadowStrength_ = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    // Kept for BindSurface, which tests each mesh against the light's box.
    shadowBox_ = frustum;
    shadowsThisFrame_ = true;
}

// Draws the noted casters whose cached flag matches. The depth program, its light matrix, the
// target map and front-face culling must already be set by RenderShadows.
void ForwardRenderer::DrawCasters(bool cached) {
    for (const ShadowCasterCache::Noted& n : casterCache_.noted()) {
        if (n.cached != cached) continue;
        const Item& it = items_[static_cast<size_t>(n.item)];
        // Culling front faces would remove the only side that a flat, two-sided mesh turns to the
        // light. GL is called directly here; the remembered culling state is reset before each
        // camera draws.
        if (it.material->doubleSided) glDisable(GL_CULL_FACE);
        SetMatrix(depthModel_, it.model);
        glBindVertexArray(it.gpu->vao);
        glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        if (it.material->doubleSided) glEnable(GL_CULL_FACE);
        ++stats_.drawCalls;
    }
}

// ---- cameras -------------------------------------------------------------------------------

void ForwardRenderer::RenderCamera(GraphicsSystem& graphics, const Camera& camera, GLuint framebuffer, int targetW,
                                   int targetH) {
    const Rect r = camera.pixelRect();
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    // Nothing has been bound or changed yet, so an empty view can simply return.
    if (w <= 0 || h <= 0 || targetW <= 0 || targetH <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, only the scissor does. Without it, the clear of one
    // split-screen camera would wipe the others' parts.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // A depth clear has no effect while depth writes are off, so the mask must be on before the
    // clears below.
    glDepthMask(GL_TRUE);

    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const RenderSettings& settings = graphics.renderSettings();
    // A perspective sky is drawn after the opaque meshes, over what they left uncovered; an
    // orthographic one is a single colour, so a clear.
    const bool dome = camera.clearFlags == CameraClearFlags::Skybox && !camera.orthographic;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            if (dome) {
                // Colour needs no clear, since the opaque meshes and then the sky cover the whole
                // view.
                glClear(GL_DEPTH_BUFFER_BIT);
            } else {
                const Color c = SkyDome::ColorAt(settings, camera.transform()->forward());
                glClearColor(c.r, c.g, c.b, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    const Frustum frustum(viewProj);
    // Has to come before any drawing: the surface and sprite passes copy their camera values from
    // here.
    SetFrameValues(graphics, camera, viewProj);
    DrawOpaque(camera, frustum);
    // Transparent meshes write no depth, so a sky drawn after them would cover them.
    if (dome) {
        sky_.Draw(settings, viewProj);
        // The sky uses its own program outside the remembered state. Program 0 and culling -1
        // match no real setting, so the next surface sets both afresh.
        boundProgram_ = 0;
        cullEnabled_ = -1;
        ++stats_.drawCalls;
    }
    DrawTransparent(graphics, camera, frustum);
    DrawSprites(graphics, camera, frustum);
    glDisable(GL_SCISSOR_TEST);
}

void ForwardRenderer::SetFrameValues(GraphicsSystem& graphics, const Camera& camera, const Matrix4x4& viewProj) {
    const RenderSettings& settings = graphics.renderSettings();
    FrameValues& f = frameValues_;
    f.viewProj = viewProj;
    if (const Light* sun = graphics.sun()) {
        // The light shines along its forward axis; the shader gets the opposite direction, from
        // the surface to the light.
        f.toLight = -sun->transform()->forward();
        // A negative intensity counts as 0, so a light cannot darken the scene.
        const float k = std::max(0.0f, sun->intensity);
        f.lightColor = Color(sun->color.r * k, sun->color.g * k, sun->color.b * k, 1);
    } else {
        // Without a sun the colour is black, and the direction is still a unit vector, so lighting
        // sums stay well defined.
        f.toLight = Vector3(0, 1, 0);
        f.lightColor = Color(0, 0, 0, 1);
    }
    f.ambient = settings.ambientLight;
    f.eye = camera.transform()->position();
    f.fogMode = FogModeIndex(settings);
    f.fogColor = settings.fogColor;
    f.fogParams = Vector3(settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
    // A new stamp makes the values held by every surface program out of date; each is refreshed
    // when first used for this camera.
    ++frameStamp_;
    // The shadow pass and the previous camera's sprites leave other programs and culling in place,
    // so nothing remembered is relied on.
    boundProgram_ = 0;
    cullEnabled_ = -1;
    // The shadow map stays on unit 0 for every surface program of this camera.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
}

// Chooses the shader variant for a mesh, binds it and brings its camera values up to date. Returns
// null when the variant is not available, and the mesh is then skipped.
SurfaceProgram* ForwardRenderer::BindSurface(const Item& it) {
    const Material& m = *it.material;
    SurfaceVariant v;
    // A material that opts out of fog gets variant 0 even in a foggy scene.
    v.fogMode = m.fog ? frameValues_.fogMode : 0;
    v.lit = !m.unlit;
    // Outside the light's box the map's lit border answers every lookup, so a mesh wholly out
    // of it is drawn without them (the far buildings of a city are most of its pixels).
    v.shadows = shadowsThisFrame_ && it.renderer->receiveShadows && shadowBox_.MayContain(it.bounds);
    SurfaceProgram* p = variants_.Surface(v);
    if (!p) return nullptr;
    if (p->program.id() != boundProgram_) {
        p->program.Use();
        boundProgram_ = p->program.id();
    }
    // Uniforms stay with their program when another one is bound, so the stamp is kept per
    // program. A hundred meshes sharing a variant upload these values once per camera, even if
    // other variants are used in between.
    if (p->frameStamp != frameStamp_) {
        const FrameValues& f = frameValues_;
        p->frameStamp = frameStamp_;
        SetMatrix(p->viewProj, f.viewProj);
        glUniform3f(p->toLight, f.toLight.x, f.toLight.y, f.toLight.z);
        SetColor3(p->lightColor, f.lightColor);
        SetColor3(p->ambient, f.ambient);
        glUniform3f(p->cameraPos, f.eye.x, f.eye.y, f.eye.z);
        SetColor3(p->fogColor, f.fogColor);
        glUniform3f(p->fogParams, f.fogParams.x, f.fogParams.y, f.fogParams.z);
        glUniform1f(p->shadowStrength, shadowStrength_);
        SetMatrix(p->shadowMatrix, shadowMatrix_);
        const float size = static_cast<float>(shadowMap_.size());
        glUniform2f(p->shadowMapSize, size, size);
        glUniform1i(p->shadowMap, 0);
    }
    return p;
}

// Skips the GL call when the wanted state is already set. After a reset to -1 neither state
// matches, so the call is always made.
void ForwardRenderer::SetCulling(bool cull) {
    if (cullEnabled_ == (cull ? 1 : 0)) return;
    if (cull) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    cullEnabled_ = cull ? 1 : 0;
}

void ForwardRenderer::DrawSurface(const Item& it) {
    // Must come first: glUniform writes to the program in use, which this call selects.
    const SurfaceProgram* p = BindSurface(it);
    if (!p) return;
    const Material& m = *it.material;
    SetMatrix(p->model, it.model);
    SetMatrix(p->normalMatrix, it.normal);
    glUniform4f(p->color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1f(p->vertexColors, m.vertexColors ? 1.0f : 0.0f);
    SetCulling(!m.doubleSided);
    glBindVertexArray(it.gpu->vao);
    glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    // Three indices make a triangle, so a mesh of 36 indices adds 12.
    stats_.triangles += it.gpu->indexCount / 3;
}

void ForwardRenderer::ApplyBlend(const Material& m) {
    switch (m.blend) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would stay at 0.5, which
            // matters for cameras that draw into textures.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void ForwardRenderer::DrawOpaque(const Camera& camera, const Frustum& frustum) {
    const Vector3 eye = camera.transform()->position();
    // The list is shared with the transparent pass; each pass clears and refills it.
    order_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.material->transparent() || !camera.Sees(it.layer) || !frustum.MayContain(it.bounds)) continue;
        // Squared distances sort the same way as real ones and need no square root: 3 and 4 become
        // 9 and 16.
        order_.push_back({static_cast<int>(i), (it.bounds.center - eye).sqrMagnitude()});
    }
    // Front to back: the depth test then rejects hidden pixels before they are shaded.
    std::sort(order_.begin(), order_.end(), [](const Sorted& a, const Sorted& b) { return a.key < b.key; });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Sorted& s : order_) DrawSurface(items_[static_cast<size_t>(s.index)]);
}

void ForwardRenderer::DrawTransparent(GraphicsSystem&, const Camera& camera, const Frustum& frustum) {
    const Vector3 eye = camera.transform()->position();
    order_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!it.material->transparent() || !camera.Sees(it.layer) || !frustum.MayContain(it.bounds)) continue;
        order_.push_back({static_cast<int>(i), (it.bounds.center - eye).sqrMagnitude()});
    }
    // Far to near, because each blend needs what lies behind it to be there already. At equal
    // distance the lower sorting order is drawn first, so the higher one ends up on top.
    std::sort(order_.begin(), order_.end(), [this](const Sorted& a, const Sorted& b) {
        if (a.key != b.key) return a.key > b.key;
        return items_[static_cast<size_t>(a.index)].material->sortingOrder <
               items_[static_cast<size_t>(b.index)].material->sortingOrder;
    });
    // Transparent meshes are still tested against the opaque depth but write none, so a near one
    // does not cut out another drawn after it.
    glDepthMask(GL_FALSE);
    for (const Sorted& s : order_) {
        const Item& it = items_[static_cast<size_t>(s.index)];
        ApplyBlend(*it.material);
        DrawSurface(it);
    }
    // Turned on again because the next camera's depth clear and opaque pass need it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ForwardRenderer::DrawSprites(GraphicsSystem& graphics, const Camera& camera, const Frustum& frustum) {
    // Fills the quad buffer and the list of runs together. A run is a range of quads with one
    // material, drawn in one call.
    BuildSprites(graphics, camera, &frustum);
    if (spriteRuns_.empty()) return;
    const RenderSettings& settings = graphics.renderSettings();
    SpriteProgram* p = variants_.Sprite(FogModeIndex(settings));
    if (!p) return;
    // Goes after the last quad is added and before the first draw. Sorting the runs afterwards
    // does no harm, because each keeps its own range in the buffer.
    sprites_.Upload();
    // Whole runs are sorted, not single quads; inside a run the quads keep the order in which they
    // were added.
    std::sort(spriteRuns_.begin(), spriteRuns_.end(),
              [](const SpriteRun& a, const SpriteRun& b) { return a.distance > b.distance; });
    p->program.Use();
    // Keeps the remembered program in step with the direct Use above.
    boundProgram_ = p->program.id();
    const FrameValues& f = frameValues_;
    SetMatrix(p->viewProj, f.viewProj);
    glUniform3f(p->cameraPos, f.eye.x, f.eye.y, f.eye.z);
    SetColor3(p->fogColor, f.fogColor);
    glUniform3f(p->fogParams, f.fogParams.x, f.fogParams.y, f.fogParams.z);
    // Quads are drawn from both sides, so their winding does not matter.
    SetCulling(false);
    glDepthMask(GL_FALSE);
    for (const SpriteRun& run : spriteRuns_) {
        const Material& m = *run.material;
        // A sprite material marked opaque borrows only the default's alpha blending; its own
        // colour is still used below.
        ApplyBlend(m.blend == BlendMode::Opaque ? defaultSpriteMaterial_ : m);
        glUniform4f(p->color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1f(p->softDisc, run.softDisc ? 1.0f : 0.0f);
        sprites_.Draw(run.firstQuad, run.quads);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Runs again for each camera, because particles are turned to face it and ribbons are built from
// its position.
void ForwardRenderer::BuildSprites(GraphicsSystem& graphics, const Camera& camera, const Frustum* frustum) {
    sprites_.Clear();
    spriteRuns_.clear();
    const Vector3 eye = camera.transform()->position();
    const Quaternion rot = camera.transform()->rotation();
    const Vector3 right = rot * Vector3::right(), up = rot * Vector3::up();

    for (const ParticleSystem* ps : graphics.particleSystems()) {
        if (ps->particleCount() == 0 || !camera.Sees(ps->gameObject()->layer())) continue;
        const int first = sprites_.quadCount();
        Bounds area;
        bool haveArea = false;
        for (const Particle& p : ps->particles()) {
            const Vector3 c = ps->WorldPosition(p);
            // Size is the full width: a particle of size 2 reaches 1 to each side of its centre.
            const float h = p.size * 0.5f;
            const Color32 col(p.color);
            const Vector3 dx = right * h, dy = up * h;
            sprites_.AddQuad({c - dx - dy, col, {0, 0}}, {c - dx + dy, col, {0, 1}}, {c + dx + dy, col, {1, 1}},
                             {c + dx - dy, col, {1, 0}});
            // The first particle sets the box. Growing a default box instead would draw in the
            // origin and spoil both the culling and the sorting distance.
            if (!haveArea) area = Bounds(c, Vector3(p.size, p.size, p.size));
            else area.Encapsulate(Bounds(c, Vector3(p.size, p.size, p.size)));
            haveArea = true;
        }
        // The box is known only once all particles have been placed, so the quads are added first
        // and removed if the test fails.
        if (frustum && haveArea && !frustum->MayContain(area)) {
            // Nothing of it in view: take the quads back out.
            sprites_.Truncate(first);
            continue;
        }
        const int quads = sprites_.quadCount() - first;
        // Added per camera, so a system seen by two cameras counts twice.
        stats_.particles += quads;
        if (quads > 0)
            spriteRuns_.push_back({first, quads, ps->sharedMaterial ? ps->sharedMaterial.get() : &defaultSpriteMaterial_,
                                   true, (area.center - eye).sqrMagnitude()});
    }

    for (const LineRenderer* line : graphics.lineRenderers()) {
        if (!camera.Sees(line->gameObject()->layer())) continue;
        const int points = line->BuildRibbon(eye, ribbonVertices_, ribbonColors_);
        // Fewer than two points make no segment; this also keeps the divisor below from being
        // zero.
        if (points < 2) continue;
        const int first = sprites_.quadCount();
        Vector3 centre;
        // Each point owns two neighbouring vertices, so n points give n - 1 quads: segment 0 uses
        // vertices 0 to 3 and segment 1 uses 2 to 5.
        for (int i = 0; i + 1 < points; ++i) {
            const size_t a = static_cast<size_t>(i) * 2;
            const Color32 c0(ribbonColors_[a]), c1(ribbonColors_[a + 2]);
            // The corners go round the quad as a, a + 2, a + 3, a + 1. Taken in buffer order, its
            // sides would cross.
            sprites_.AddQuad({ribbonVertices_[a], c0, {0, 0}}, {ribbonVertices_[a + 2], c1, {1, 0}},
                             {ribbonVertices_[a + 3], c1, {1, 1}}, {ribbonVertices_[a + 1], c0, {0, 1}});
            centre += ribbonVertices_[a];
        }
        // The sum took one vertex from each segment's start, points - 1 in all. The mean lies on
        // one edge of the ribbon and leaves out the last point, which is close enough to sort
        // whole runs by distance.
        centre /= static_cast<float>(points - 1);
        const int quads = sprites_.quadCount() - first;
        if (quads > 0)
            spriteRuns_.push_back({first, quads, line->sharedMaterial ? line->sharedMaterial.get() : &defaultSpriteMaterial_,
                                   false, (centre - eye).sqrMagnitude()});
    }
}

}  // namespace engine
