#pragma once
// The world's graphics registry: every enabled camera, light, mesh renderer, line renderer and
// particle system, the scene's lighting settings and the screen size. It steps the particle
// simulations after LateUpdate and, at the render moment of the frame, hands everything to the
// frame renderer when one is installed (the window build installs the OpenGL one; headless
// runs have none, and nothing else here needs a device).
#include <string>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/color.h"
#include "engine/ui/sprite.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class ParticleSystem;
class GraphicsSystem;
class World;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide lighting: ambient light and distance fog.
struct RenderSettings {
    Color ambientLight{0.35f, 0.38f, 0.45f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.7f, 0.78f, 0.86f, 1};
    float fogStartDistance = 30;  // metres (linear)
    float fogEndDistance = 200;   // metres (linear)
    float fogDensity = 0.01f;     // per metre (exponential modes)
    // Sky gradient of cameras that clear to the sky.
    Color skyZenith{0.33f, 0.55f, 0.86f, 1};
    Color skyHorizon{0.78f, 0.86f, 0.93f, 1};
    Color skyGround{0.42f, 0.42f, 0.40f, 1};
    // Directional shadows reach this far from the viewing camera (metres).
    float shadowDistance = 60;
};

// Implemented by the device renderer; called once per frame at the render moment.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame(GraphicsSystem& graphics) = 0;
};

class GraphicsSystem final : public WorldSystem {
public:
    // After the other systems' after-late-update work (animation, audio), so particles emit
    // from where animation left their emitters.
    int order() const override { return 100; }

    RenderSettings& renderSettings() { return settings_; }
    const RenderSettings& renderSettings() const { return settings_; }

    // Pixels of the window's drawable area (or of the pretend screen in headless runs).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    void setFrameRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* frameRenderer() const { return renderer_; }

    // Enabled components in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lineRenderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

    // The camera tagged "MainCamera" that was enabled first; null when there is none.
    Camera* mainCamera() const;
    // The brightest enabled directional light (the forward renderer uses one).
    Light* sun() const;

    // Registration (components call these from OnEnable / OnDisable).
    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(Camera* c) { Erase(cameras_, c); }
    void Add(Light* l) { lights_.push_back(l); }
    void Remove(Light* l) { Erase(lights_, l); }
    void Add(MeshRenderer* r) { meshRenderers_.push_back(r); }
    void Remove(MeshRenderer* r) { Erase(meshRenderers_, r); }
    void Add(LineRenderer* r) { lineRenderers_.push_back(r); }
    void Remove(LineRenderer* r) { Erase(lineRenderers_, r); }
    void Add(ParticleSystem* p) { particleSystems_.push_back(p); }
    void Remove(ParticleSystem* p) { Erase(particleSystems_, p); }

    // ---- canvas textures ----
    // A Sprite's textureId names one of these (0 is none: a flat colour). Registering the same
    // texture again gives its existing id; the registry keeps it alive.
    struct TextureEntry {
        Texture2DPtr texture;      // a picture, or
        RenderTexturePtr target;   // what a camera drew (a minimap)
    };
    int RegisterTexture(Texture2DPtr texture);
    int RegisterRenderTexture(RenderTexturePtr target);
    // Null for 0 and unknown ids.
    const TextureEntry* FindTexture(int id) const;
    // A sprite showing all of the texture, sized by its pixels.
    SpriteRef CreateSprite(Texture2DPtr texture, std::string name = "Sprite");
    SpriteRef CreateSprite(RenderTexturePtr target, std::string name = "Target");

    void OnAfterLateUpdate() override;
    void OnRender() override;

    int renderedFrames() const { return renderedFrames_; }
    World* world() const { return world_; }

private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    RenderSettings settings_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    FrameRenderer* renderer_ = nullptr;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<LineRenderer*> lineRenderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TextureEntry> textures_;  // id = index + 1
    int renderedFrames_ = 0;
};

}  // namespace engine
