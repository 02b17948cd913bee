/*
 * Keeps the scene's cameras, lights and particle systems together with a table of textures that
 * sprites refer to by id. In a frame, particles are simulated after LateUpdate and the renderer
 * then draws from this object.
 */
#include "engine/graphics/graphics_system.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/particle_system.h"

namespace engine {

void GraphicsSystem::setScreenSize(int width, int height) {
    // At least one pixel each way, so a zero or negative size can't produce an empty screen.
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

Camera* GraphicsSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// The brightest directional light wins; on equal intensity the earlier one in the list stays. Null
// when there is none.
Light* GraphicsSystem::sun() const {
    Light* best = nullptr;
    for (Light* l : lights_)
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

// Ids are the table index plus one, leaving 0 for no texture, and registering the same texture
// again returns its old id. Null has to leave early, since render target entries hold a null
// texture and would match it.
int GraphicsSystem::RegisterTexture(Texture2DPtr texture) {
    if (!texture) return 0;
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].texture == texture) return static_cast<int>(i) + 1;
    textures_.push_back({std::move(texture), nullptr});
    return static_cast<int>(textures_.size());
}

int GraphicsSystem::RegisterRenderTexture(RenderTexturePtr target) {
    if (!target) return 0;
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].target == target) return static_cast<int>(i) + 1;
    textures_.push_back({nullptr, std::move(target)});
    return static_cast<int>(textures_.size());
}

const GraphicsSystem::TextureEntry* GraphicsSystem::FindTexture(int id) const {
    if (id <= 0 || id > static_cast<int>(textures_.size())) return nullptr;
    return &textures_[static_cast<size_t>(id) - 1];
}

SpriteRef GraphicsSystem::CreateSprite(Texture2DPtr texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The size is read before the next line moves the pointer away.
    if (texture) s->size = Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    s->textureId = RegisterTexture(std::move(texture));
    return s;
}

SpriteRef GraphicsSystem::CreateSprite(RenderTexturePtr target, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    if (target) s->size = Vector2(static_cast<float>(target->width()), static_cast<float>(target->height()));
    s->textureId = RegisterRenderTexture(std::move(target));
    return s;
}

void GraphicsSystem::OnAfterLateUpdate() {
    const float dt = world_ ? world_->time().deltaTime : 0.0f;
    // Indexing and rereading the size lets the list grow during Simulate without breaking the
    // loop.
    for (size_t i = 0; i < particleSystems_.size(); ++i) particleSystems_[i]->Simulate(dt);
}

void GraphicsSystem::OnRender() {
    // Counts the frame even when no renderer is set.
    ++renderedFrames_;
    if (renderer_) renderer_->RenderFrame(*this);
}

}  // namespace engine
