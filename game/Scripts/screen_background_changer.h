#pragma once
// Cycles the pictures of a loading screen's background: while enabled it shows each picture of
// the list for `changeInterval` seconds of game time, in order, and starts over after the last.
// Each enabling starts again from the first picture.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
}  // namespace engine

class ScreenBackgroundChanger : public engine::Component {
public:
    engine::Ref<engine::Image> backgroundImage;
    std::vector<engine::SpriteRef> backgroundImages;
    float changeInterval = 1;  // seconds, scaled game time
    int currentIndex = 0;      // the next picture to show

    engine::Routine ChangeBackground();

    void OnEnable() override;
    void Inspect(engine::Inspector& in) override;
};
