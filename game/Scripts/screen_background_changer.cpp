/*
 * Enabling resets the index and starts an endless routine that sets a sprite, advances the index
 * and sleeps for the interval. A missing image or an empty list is logged and starts nothing.
 */
#include "game/Scripts/screen_background_changer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/image.h"

void ScreenBackgroundChanger::OnEnable() {
    currentIndex = 0;
    if (!backgroundImage.get() || backgroundImages.empty()) {
        engine::Log::Error("Please assign the background image and at least one background sprite.");
        return;
    }
    StartRoutine(ChangeBackground());
}

engine::Routine ScreenBackgroundChanger::ChangeBackground() {
    for (;;) {
        // Looked up again on each turn, since the image may have gone or the list been emptied
        // during the wait.
        engine::Image* image = backgroundImage.get();
        if (image == nullptr || backgroundImages.empty()) co_return;
        const int count = static_cast<int>(backgroundImages.size());
        // The index and the list are public and may change between turns. With three pictures the
        // order is 0, 1, 2, 0.
        if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
        image->setSprite(backgroundImages[static_cast<size_t>(currentIndex)]);
        currentIndex = (currentIndex + 1) % count;
        // A NaN or negative interval would never wake, or wake at once forever: one frame then.
        const float wait = std::isfinite(changeInterval) && changeInterval > 0 ? changeInterval : 0.0f;
        co_await engine::WaitForSeconds{wait};
    }
}

void ScreenBackgroundChanger::Inspect(engine::Inspector& in) {
    in.Field("backgroundImage", backgroundImage, engine::Required);
    in.Asset("backgroundImages", backgroundImages);
    in.Field("changeInterval", changeInterval);
    in.Field("currentIndex", currentIndex);
}
