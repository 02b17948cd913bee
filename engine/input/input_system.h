#pragma once
// Keyboard, mouse and touch state of one world. The window (or a test) queues raw events at any
// time; at the start of each frame they are applied in arrival order, so a key pressed and
// released between two frames still reads as pressed this frame and released this frame. Pointer
// events are handed on, in the same order, to the pointer sink (the UI event system).
//
// Screen coordinates are pixels with the origin at the bottom-left and y growing upward; the
// window flips its native y before queueing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_event.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class InputSystem final : public WorldSystem {
public:
    InputSystem();

    // Input is applied before every other system's frame start.
    int order() const override { return -1000; }
    void OnFrameStart() override;

    // ---- injection (window, tests) -----------------------------------------------------------
    // Pointer ids: fingers 0..n, mouse buttons -1 (left), -2 (right), -3 (middle).
    void QueueKeyDown(KeyCode key);
    void QueueKeyUp(KeyCode key);
    void QueuePointerDown(int pointerId, Vector2 position);
    void QueuePointerMove(int pointerId, Vector2 position);
    void QueuePointerUp(int pointerId, Vector2 position);
    // Releases every held key and cancels every pressed pointer (focus lost): keys read as
    // released this frame, pointers end without a click.
    void QueueReleaseAll();

    Vector2 screenSize() const { return screenSize_; }
    // Ignored, with a warning, unless both are positive and finite.
    void setScreenSize(float width, float height);

    // Where pointer events go. Not owned; the sink clears itself before it goes away.
    void setPointerSink(PointerSink* sink) { sink_ = sink; }
    PointerSink* pointerSink() const { return sink_; }

    // ---- state of this frame -----------------------------------------------------------------
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;      // any key or mouse button held
    bool anyKeyDown() const;  // any key or mouse button went down this frame
    // 0 left, 1 right, 2 middle (3, 4 extra buttons).
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0.0f}; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // A default Touch, with a warning, when out of range.
    Touch GetTouch(int index) const;

    // "Horizontal": A / LeftArrow -1, D / RightArrow +1. "Vertical": S / DownArrow -1,
    // W / UpArrow +1. No smoothing. Any other name reads 0 with one warning per name.
    float GetAxis(std::string_view axisName) const;
    float GetAxisRaw(std::string_view axisName) const { return GetAxis(axisName); }

    // Where a pointer is and whether it is down; false for a pointer never seen.
    bool GetPointer(int pointerId, Vector2& position, bool& pressed) const;

private:
    enum class QueuedKind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, ReleaseAll };
    struct Queued {
        QueuedKind kind;
        KeyCode key = KeyCode::None;
        int pointerId = 0;
        Vector2 position;
    };
    struct PointerState {
        int id = 0;
        Vector2 position;
        bool pressed = false;
    };

    void Apply(const Queued& e);
    void ApplyKey(KeyCode key, bool down);
    void ApplyPointer(PointerEventKind kind, int pointerId, Vector2 position);
    void ReleaseAll();
    PointerState* FindPointer(int id);
    const PointerState* FindPointer(int id) const;
    Touch* FindTouch(int fingerId);
    void Send(PointerEventKind kind, int pointerId, Vector2 position, bool pressed);
    bool ValidPosition(Vector2 p, const char* what) const;

    std::vector<Queued> queue_;
    std::vector<Queued> applying_;  // swapped with queue_ so handlers may queue for the next frame
    bool held_[kKeyCodeCount] = {};
    bool down_[kKeyCodeCount] = {};
    bool up_[kKeyCodeCount] = {};
    std::vector<PointerState> pointers_;
    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    Vector2 screenSize_{1280.0f, 720.0f};
    PointerSink* sink_ = nullptr;
    int appliedFrame_ = -1;  // frame whose events were applied, so a repeated call is harmless
    mutable std::vector<std::string> warnedAxes_;
    mutable bool warnedBadKey_ = false;
};

}  // namespace engine
