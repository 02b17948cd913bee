#pragma once
// The minimap on the HUD: an Image (on the same object; added if missing) showing the picture of
// one MinimapCamera at a time. Switching turns the old camera's drawing off and the new one's on.
#include "engine/core/component.h"

namespace engine {

class Image;
class MinimapCamera;

class MinimapRenderer final : public Component {
public:
    // Shows that camera's picture. Null is refused with a warning and changes nothing.
    void Show(MinimapCamera* camera);
    MinimapCamera* shownCamera() const { return shown_.get(); }
    Image* image();

    void Awake() override;
    void Inspect(Inspector& in) override;

private:
    Ref<MinimapCamera> shown_;
    Ref<Image> image_;
};

}  // namespace engine
