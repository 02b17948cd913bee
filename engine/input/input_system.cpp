/*
 * Turns queued key and pointer events into per-frame state for keys, mouse buttons and touches,
 * and passes pointer events on to a sink. The queue calls only check and append; OnFrameStart
 * clears the last frame's edges and applies the queue in arrival order, and the reads report the
 * result until the next frame start. Mouse buttons live in the same arrays as keys and are driven
 * by pointers with negative ids, while ids from 0 up are fingers.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr size_t kQueueReserve = 64;
constexpr size_t kPointerReserve = 16;

int KeyIndex(KeyCode key) { return static_cast<int>(key); }
// Relies on the mouse codes being consecutive from Mouse0 and the last ones before Count, which
// the button count below assumes too.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(KeyIndex(KeyCode::Mouse0) + button); }
constexpr int kMouseButtonCount = static_cast<int>(KeyCode::Count) - static_cast<int>(KeyCode::Mouse0);

bool ValidPointerId(int id, const char* what) {
    if (id >= kMouseMiddlePointerId) return true;
    Log::Warning(Log::Str("Input: ", what, " with pointer id ", id, " ignored (fingers are 0..n, mouse -1..-3)"));
    return false;
}
}  // namespace

InputSystem::InputSystem() {
    // Both buffers are reserved because they trade places each frame.
    queue_.reserve(kQueueReserve);
    applying_.reserve(kQueueReserve);
    pointers_.reserve(kPointerReserve);
    touches_.reserve(kPointerReserve);
}

// ---- injection --------------------------------------------------------------------------------

void InputSystem::QueueKeyDown(KeyCode key) {
    // ApplyKey indexes the state arrays without a check, so a bad code has to be stopped here.
    if (!IsValidKeyCode(key)) {
        Log::Warning(Log::Str("Input: key down with an invalid key code ", static_cast<int>(key), " ignored"));
        return;
    }
    queue_.push_back({QueuedKind::KeyDown, key, 0, {}});
}

void InputSystem::QueueKeyUp(KeyCode key) {
    if (!IsValidKeyCode(key)) {
        Log::Warning(Log::Str("Input: key up with an invalid key code ", static_cast<int>(key), " ignored"));
        return;
    }
    queue_.push_back({QueuedKind::KeyUp, key, 0, {}});
}

bool InputSystem::ValidPosition(Vector2 p, const char* what) const {
    if (std::isfinite(p.x) && std::isfinite(p.y)) return true;
    Log::Warning(Log::Str("Input: ", what, " with a non-finite position ignored"));
    return false;
}

void InputSystem::QueuePointerDown(int pointerId, Vector2 position) {
    if (!ValidPointerId(pointerId, "pointer down") || !ValidPosition(position, "pointer down")) return;
    queue_.push_back({QueuedKind::PointerDown, KeyCode::None, pointerId, position});
}

void InputSystem::QueuePointerMove(int pointerId, Vector2 position) {
    if (!ValidPointerId(pointerId, "pointer move") || !ValidPosition(position, "pointer move")) return;
    queue_.push_back({QueuedKind::PointerMove, KeyCode::None, pointerId, position});
}

void InputSystem::QueuePointerUp(int pointerId, Vector2 position) {
    if (!ValidPointerId(pointerId, "pointer up") || !ValidPosition(position, "pointer up")) return;
    queue_.push_back({QueuedKind::PointerUp, KeyCode::None, pointerId, position});
}

// Queued like other events, so it releases what was pressed before it in the queue and leaves
// later presses alone.
void InputSystem::QueueReleaseAll() { queue_.push_back({QueuedKind::ReleaseAll, KeyCode::None, 0, {}}); }

void InputSystem::setScreenSize(float width, float height) {
    if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) {
        Log::Warning(Log::Str("Input: screen size ", width, "x", height, " refused; it stays ", screenSize_.x,
                              "x", screenSize_.y));
        return;
    }
    screenSize_ = {width, height};
}

// ---- the frame --------------------------------------------------------------------------------

void InputSystem::OnFrameStart() {
    // A system created during the frame-start pass may be sorted in before this one and make
    // the pass reach it twice; the second call must not wipe this frame's presses.
    if (world_) {
        // Without a world there is no frame number to compare, so each call then counts as a new
        // frame.
        const int frame = world_->time().frameCount;
        if (frame == appliedFrame_) return;
        appliedFrame_ = frame;
    }
    // Only the edges are cleared; held_ carries over until a release is applied.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    // A touch that ended last frame is gone; the rest stand still until an event moves them.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    // Starting from zero lets several moves in one frame add up: 10 to 12 to 15 gives a delta of
    // 5.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }

    // Handlers run while we apply; whatever they queue waits for the next frame.
    applying_.swap(queue_);
    for (const Queued& e : applying_) Apply(e);
    // Clearing keeps the capacity, and the next swap hands this buffer back as the empty queue.
    applying_.clear();
}

void InputSystem::Apply(const Queued& e) {
    switch (e.kind) {
        case QueuedKind::KeyDown: ApplyKey(e.key, true); break;
        case QueuedKind::KeyUp: ApplyKey(e.key, false); break;
        case QueuedKind::PointerDown: ApplyPointer(PointerEventKind::Down, e.pointerId, e.position); break;
        case QueuedKind::PointerMove: ApplyPointer(PointerEventKind::Move, e.pointerId, e.position); break;
        case QueuedKind::PointerUp: ApplyPointer(PointerEventKind::Up, e.pointerId, e.position); break;
        case QueuedKind::ReleaseAll: ReleaseAll(); break;
    }
}

// held_ is the lasting state, down_ and up_ mark changes within this frame. A tap pressed and
// released in one batch leaves held_ false but both edges true, so it is not lost.
void InputSystem::ApplyKey(KeyCode key, bool down) {
    const int i = KeyIndex(key);
    if (down) {
        if (held_[i]) return;  // key repeat from the window is not a new press
        held_[i] = true;
        down_[i] = true;
    } else {
        if (!held_[i]) return;
        held_[i] = false;
        up_[i] = true;
    }
}

// The result points into pointers_ and is good only until that vector grows.
InputSystem::PointerState* InputSystem::FindPointer(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const InputSystem::PointerState* InputSystem::FindPointer(int id) const {
    for (const PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSystem::Send(PointerEventKind kind, int pointerId, Vector2 position, bool pressed) {
    // Key, touch and pointer state is kept up to date even when nobody listens.
    if (!sink_) return;
    PointerEvent ev;
    ev.kind = kind;
    ev.pointerId = pointerId;
    ev.position = position;
    ev.pressed = pressed;
    sink_->OnPointerEvent(ev);
}

// Stores the position first, then handles the kind. Button and touch state changes before the
// matching Send, so a handler that reads input sees the new state. An ignored down or up has still
// moved the pointer.
void InputSystem::ApplyPointer(PointerEventKind kind, int pointerId, Vector2 position) {
    const bool mouse = pointerId < 0;
    PointerState* p = FindPointer(pointerId);
    if (!p) {
        // A pointer is recorded when first seen and stays after its release, so GetPointer can
        // still report its last position. A new entry starts at the event's position, which makes
        // its first delta zero.
        pointers_.push_back({pointerId, position, false});
        p = &pointers_.back();
    }
    // Must be read before the position is overwritten, or touch deltas would come out as zero.
    const Vector2 previous = p->position;

    if (mouse) {
        mousePosition_ = position;
        // The mouse has one position: every mouse pointer moves with it.
        for (PointerState& other : pointers_)
            if (other.id < 0) other.position = position;
    } else {
        p->position = position;
    }

    switch (kind) {
        case PointerEventKind::Down: {
            if (p->pressed) return;  // a second down without an up: the first press stands
            p->pressed = true;
            // A finger that lifts and lands again in one frame still has its ended record. That
            // record is overwritten, so one finger id never has two touches.
            if (mouse) {
                ApplyKey(MouseKey(MouseButtonOfPointer(pointerId)), true);
            } else if (Touch* t = FindTouch(pointerId)) {
                *t = Touch{pointerId, position, Vector2::zero(), TouchPhase::Began, 1};
            } else {
                touches_.push_back(Touch{pointerId, position, Vector2::zero(), TouchPhase::Began, 1});
            }
            Send(PointerEventKind::Down, pointerId, position, true);
            break;
        }
        case PointerEventKind::Move: {
            if (mouse) {
                // Hover and drags of every held mouse button.
                bool anyPressed = false;
                for (PointerState& other : pointers_) {
                    if (other.id >= 0 || !other.pressed) continue;
                    anyPressed = true;
                    Send(PointerEventKind::Move, other.id, position, true);
                }
                const PointerState* left = FindPointer(kMouseLeftPointerId);
                // The left pointer doubles as the hover pointer and gets an unpressed move unless
                // it was already sent a pressed one. With only the right button held, the sink
                // receives a pressed move for right and a hover move for left.
                if (!anyPressed || !left || !left->pressed) Send(PointerEventKind::Move, kMouseLeftPointerId, position, false);
            } else {
                if (!p->pressed) return;  // a finger only exists while it touches
                if (Touch* t = FindTouch(pointerId)) {
                    t->deltaPosition += position - previous;
                    t->position = position;
                    // A touch that lands and moves in the same frame stays Began, so readers don't
                    // miss its start; its position and delta still advance.
                    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                }
                Send(PointerEventKind::Move, pointerId, position, true);
            }
            break;
        }
        case PointerEventKind::Up:
        case PointerEventKind::Cancel: {
            // Also absorbs the real release that arrives after ReleaseAll has cancelled the press.
            if (!p->pressed) return;
            p->pressed = false;
            if (mouse) {
                ApplyKey(MouseKey(MouseButtonOfPointer(pointerId)), false);
            } else if (Touch* t = FindTouch(pointerId)) {
                t->deltaPosition += position - previous;
                t->position = position;
                t->phase = kind == PointerEventKind::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            }
            // The kind is passed through, so the sink can tell a cancel from an ordinary release.
            Send(kind, pointerId, position, false);
            break;
        }
    }
}

// Releases go through the normal paths, so keys and mouse buttons get their up edge, touches end
// as Canceled and the sink hears of each pressed pointer.
void InputSystem::ReleaseAll() {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (i >= KeyIndex(KeyCode::Mouse0)) break;  // mouse buttons end with their pointers below
        if (held_[i]) ApplyKey(static_cast<KeyCode>(i), false);
    }
    for (size_t i = 0; i < pointers_.size(); ++i) {
        // Passing the pointer's own last position means the cancel adds no movement to a touch.
        const PointerState p = pointers_[i];
        if (p.pressed) ApplyPointer(PointerEventKind::Cancel, p.id, p.position);
    }
}

// ---- reads ------------------------------------------------------------------------------------

namespace {
bool InRange(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount; }
}  // namespace

bool InputSystem::GetKey(KeyCode key) const {
    if (!InRange(key)) {
        // None is the authored "no key" and simply never held; garbage is reported once.
        if (key != KeyCode::None && !warnedBadKey_) {
            // One flag covers all bad codes, so only the first such query is logged.
            warnedBadKey_ = true;
            Log::Warning(Log::Str("Input: query of invalid key code ", static_cast<int>(key), " reads as not held"));
        }
        return false;
    }
    return held_[KeyIndex(key)];
}

// The range test has to come first, since it guards the array index. Unlike GetKey, the edge
// queries give false for a bad code without a warning.
bool InputSystem::GetKeyDown(KeyCode key) const { return InRange(key) && down_[KeyIndex(key)]; }
bool InputSystem::GetKeyUp(KeyCode key) const { return InRange(key) && up_[KeyIndex(key)]; }

// Mouse buttons count as keys here, because they share the array.
bool InputSystem::anyKey() const {
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (held_[i]) return true;
    return false;
}

bool InputSystem::anyKeyDown() const {
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (down_[i]) return true;
    return false;
}

bool InputSystem::GetMouseButton(int button) const {
    // Checked before the conversion, since a negative button would map onto an ordinary key's
    // code.
    return button >= 0 && button < kMouseButtonCount && held_[KeyIndex(MouseKey(button))];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtonCount && down_[KeyIndex(MouseKey(button))];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtonCount && up_[KeyIndex(MouseKey(button))];
}

// Returns a copy. Indices shift when ended touches are removed at frame start, so a finger has to
// be followed by fingerId, not by index.
Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        Log::Warning(Log::Str("Input: GetTouch(", index, ") out of range; touchCount is ", touchCount()));
        return Touch{};
    }
    return touches_[static_cast<size_t>(index)];
}

// Values are exactly -1, 0 or 1, with no smoothing. Opposite keys cancel out, 1 - 1 = 0, while D
// and RightArrow together still give 1.
float InputSystem::GetAxis(std::string_view axisName) const {
    auto held = [this](KeyCode a, KeyCode b) { return held_[KeyIndex(a)] || held_[KeyIndex(b)]; };
    if (axisName == "Horizontal") {
        return (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    }
    if (axisName == "Vertical") {
        return (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
    }
    // Names already reported are remembered, so a misspelt axis read every frame is logged once.
    if (std::find(warnedAxes_.begin(), warnedAxes_.end(), axisName) == warnedAxes_.end()) {
        warnedAxes_.emplace_back(axisName);
        Log::Warning(Log::Str("Input: unknown axis \"", axisName, "\" reads 0"));
    }
    return 0.0f;
}

// When the pointer has not been seen yet, false is returned and both output arguments keep their
// old values.
bool InputSystem::GetPointer(int pointerId, Vector2& position, bool& pressed) const {
    const PointerState* p = FindPointer(pointerId);
    if (!p) return false;
    position = p->position;
    pressed = p->pressed;
    return true;
}

}  // namespace engine
