/*
 * Puts the picture of one minimap camera into an Image. Show switches the previous camera's
 * drawing off and the new one's on, then wraps the new camera's texture in a sprite for the Image,
 * which is found or added on first use.
 */
#include "engine/packages/minimap_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"
#include "engine/packages/minimap_camera.h"
#include "engine/ui/image.h"

namespace engine {

Image* MinimapRenderer::image() {
    if (!image_) {
        Image* img = GetComponent<Image>();
        if (!img) img = gameObject()->AddComponent<Image>();
        img->setRaycastTarget(false);
        image_ = img;
    }
    return image_.get();
}

void MinimapRenderer::Awake() { image(); }

void MinimapRenderer::Show(MinimapCamera* camera) {
    if (!camera) {
        Log::Warning(Log::Str("MinimapRenderer '", gameObject()->name(), "': no minimap camera to show"));
        return;
    }
    if (shown_.get() == camera) return;
    if (MinimapCamera* old = shown_.get()) old->SetRendering(false);
    shown_ = camera;
    camera->SetRendering(true);
    // Placed over its target at once, so the first picture does not depend on a LateUpdate having
    // run.
    camera->Follow();
    image()->setSprite(world().GetSystem<GraphicsSystem>().CreateSprite(camera->targetTexture(), "Minimap"));
}

void MinimapRenderer::Inspect(Inspector& in) { in.Field("shownCamera", shown_); }

}  // namespace engine
