#pragma once
// Window events to the engine's input queue: keys by code, the mouse buttons as pointers
// -1, -2, -3 and each touching finger as pointer 0, 1, 2 ... (in the order they went down,
// a lifted finger's number is reused). Positions become drawable pixels with y up.
#include <SDL_events.h>

#include <array>

namespace engine {
class InputSystem;
}

namespace app {

class WindowInput {
public:
    static constexpr int kMaxFingers = 10;

    // Window size in points and drawable size in pixels (they differ on high-density screens).
    void SetSizes(int windowW, int windowH, int drawableW, int drawableH);

    // True when the event was input and has been queued.
    bool Translate(const SDL_Event& event, engine::InputSystem& input);
    // Focus went away: every key and pointer is released.
    void ReleaseAll(engine::InputSystem& input);

private:
    float ToPixelsX(float x) const { return x * scaleX_; }
    float ToPixelsY(float y) const { return static_cast<float>(drawableH_) - y * scaleY_; }
    int FingerSlot(SDL_FingerID id, bool create);

    int drawableW_ = 1280, drawableH_ = 720;
    float scaleX_ = 1, scaleY_ = 1;
    std::array<SDL_FingerID, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> fingerUsed_{};
    unsigned heldButtons_ = 0;  // bit 0 left, 1 right, 2 middle
};

}  // namespace app
