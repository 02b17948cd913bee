/*
 * Translates SDL events one at a time and queues the results on the input system. Two things are
 * remembered between events: which mouse buttons are held, which decides the pointers a mouse move
 * is sent to, and which SDL finger id owns which slot number. SetSizes has to run again after a
 * size change, because positions are converted with the sizes it stored. ReleaseAll forgets both
 * memories at the same moment as it queues the release, so the two sides stay in step.
 */
#include "app/window_input.h"

#include <SDL_touch.h>

#include "app/window_keymap.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_event.h"

namespace app {

namespace {
// SDL's 1 left, 2 middle, 3 right to our pointer ids; 0 for buttons we do not route.
int PointerOfButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return engine::kMouseLeftPointerId;
        case SDL_BUTTON_RIGHT: return engine::kMouseRightPointerId;
        case SDL_BUTTON_MIDDLE: return engine::kMouseMiddlePointerId;
        default: return 0;
    }
}
}  // namespace

void WindowInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
    drawableW_ = drawableW > 0 ? drawableW : 1;
    drawableH_ = drawableH > 0 ? drawableH : 1;
    // Sizes of zero or less fall back to 1, which keeps the division valid. A window 1280 points
    // wide with a drawable of 2560 pixels gives a scale of 2, so mouse x 100 becomes pixel 200.
    scaleX_ = windowW > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW) : 1.0f;
    scaleY_ = windowH > 0 ? static_cast<float>(drawableH_) / static_cast<float>(windowH) : 1.0f;
}

// Slots in use are searched first, so a second press with a known id keeps its slot instead of
// taking another. Otherwise the lowest free slot is handed out, but only for a press: moving or
// lifting an untracked finger gives -1, and Translate ignores it.
int WindowInput::FingerSlot(SDL_FingerID id, bool create) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == id) return i;
    if (!create) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingerUsed_[static_cast<size_t>(i)]) {
            fingerUsed_[static_cast<size_t>(i)] = true;
            fingers_[static_cast<size_t>(i)] = id;
            return i;
        }
    return -1;  // more fingers than we track: the extra ones are ignored
}

bool WindowInput::Translate(const SDL_Event& e, engine::InputSystem& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;  // held keys are state, not a stream of presses
            const engine::KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key == engine::KeyCode::None) return false;
            if (e.type == SDL_KEYDOWN) input.QueueKeyDown(key);
            else input.QueueKeyUp(key);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // fingers come as their own events
            const int id = PointerOfButton(e.button.button);
            if (id == 0) return false;
            const engine::Vector2 p(ToPixelsX(static_cast<float>(e.button.x)), ToPixelsY(static_cast<float>(e.button.y)));
            const unsigned bit = 1u << static_cast<unsigned>(engine::MouseButtonOfPointer(id));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                heldButtons_ |= bit;
                input.QueuePointerDown(id, p);
            } else {
                heldButtons_ &= ~bit;
                input.QueuePointerUp(id, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            const engine::Vector2 p(ToPixelsX(static_cast<float>(e.motion.x)), ToPixelsY(static_cast<float>(e.motion.y)));
            if (heldButtons_ == 0) {
                input.QueuePointerMove(engine::kMouseLeftPointerId, p);  // hover
                return true;
            }
            // Turns bit numbers back into pointer ids: bit 0 is pointer -1 and bit 2 is pointer
            // -3. With left and right both held, one motion event queues two moves, so each drag
            // follows the mouse.
            for (int b = 0; b < 3; ++b)
                if (heldButtons_ & (1u << static_cast<unsigned>(b))) input.QueuePointerMove(-1 - b, p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return false;
            // SDL gives finger positions as fractions of the window, not in points like the mouse,
            // so they are multiplied by the drawable size and skip the scale. SDL's y runs
            // downwards: 0.25 on a drawable 720 pixels high becomes 540.
            const engine::Vector2 p(e.tfinger.x * static_cast<float>(drawableW_),
                                    (1.0f - e.tfinger.y) * static_cast<float>(drawableH_));
            if (e.type == SDL_FINGERDOWN) input.QueuePointerDown(slot, p);
            else if (e.type == SDL_FINGERMOTION) input.QueuePointerMove(slot, p);
            else {
                input.QueuePointerUp(slot, p);
                // The slot is freed once its release is queued; the next finger to go down may get
                // the same number.
                fingerUsed_[static_cast<size_t>(slot)] = false;
            }
            return true;
        }
        default: return false;
    }
}

void WindowInput::ReleaseAll(engine::InputSystem& input) {
    input.QueueReleaseAll();
    fingerUsed_.fill(false);
    heldButtons_ = 0;
}

}  // namespace app
