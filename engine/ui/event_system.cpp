/*
 * Turns raw pointer events into interface events by hit-testing the registered canvases and
 * walking up the hierarchy to an object with a suitable handler. Each pointer id has a record that
 * carries a gesture from press through moves to release, and keeps the last press for counting
 * repeated clicks. Every raycast rebuilds the shared sorted_ and scratch_ lists, so their contents
 * last only until the next query. Handlers run in the middle of this work and may change the
 * hierarchy, so targets and captured handlers are held through Ref where they must outlast a call.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

constexpr size_t kReserve = 16;

// Null for a root object and for a null argument, which is what ends the upward walks below.
GameObject* ParentOf(const GameObject* go) {
    const Transform* p = go ? go->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

// An object counts as its own ancestor. A null on either side gives false, as the loop never
// compares a null link.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (const GameObject* g = go; g; g = ParentOf(g))
        if (g == ancestor) return true;
    return false;
}

template <class H>
bool HasLiveHandler(const GameObject& go) {
    // The handler interfaces do not derive from Component, so dynamic_cast casts across to a
    // sibling base and yields null when the component lacks it.
    for (const auto& c : go.components())
        if (c && !c->destroyRequested() && dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object at or above `start` with a live handler of that kind.
template <class H>
GameObject* FindHandlerUp(GameObject* start) {
    for (GameObject* g = start; g; g = ParentOf(g))
        if (!g->destroyRequested() && HasLiveHandler<H>(*g)) return g;
    return nullptr;
}

// Compares identity only. A null list means that nothing was captured, so only live handlers
// qualify.
bool Contains(const std::vector<Ref<Component>>* list, const Component* c) {
    if (!list) return false;
    for (const Ref<Component>& r : *list)
        if (r.get() == c) return true;
    return false;
}

// Calls every handler of that kind on `target` that is live, or that is in `captured` (the
// release and the end of a drag reach handlers hidden or disabled since the gesture began).
// A handler may add, remove or destroy components, or destroy the object, while this runs.
template <class H, class F>
void Execute(GameObject* target, const std::vector<Ref<Component>>* captured, F&& call) {
    if (!target) return;
    // The guard turns empty if a handler destroys the object, and it is tested before target is
    // touched again. The index and the size read on each pass tolerate a component list that
    // changes during a call, where iterators could be invalidated.
    Ref<GameObject> guard(target);
    for (size_t i = 0; guard && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        // A pending destroy wins over capture: such a component gets no event even if it is in the
        // captured list.
        if (!c || c->destroyRequested()) continue;
        H* h = dynamic_cast<H*>(c);
        if (!h) continue;
        if (!c->isActiveAndEnabled() && !Contains(captured, c)) continue;
        call(*h);
    }
}

// The live handlers of that kind on `target`, kept for a captured event later.
template <class H>
void Capture(GameObject* target, std::vector<Ref<Component>>& out) {
    // Cleared before the null check, so a press on nothing cannot inherit handlers from an earlier
    // gesture.
    out.clear();
    if (!target) return;
    for (const auto& c : target->components())
        if (c && !c->destroyRequested() && dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
}

// Fingers, like the left mouse pointer, fall to the default and act as the left button.
PointerButton ButtonOf(int pointerId) {
    switch (pointerId) {
        case kMouseRightPointerId: return PointerButton::Right;
        case kMouseMiddlePointerId: return PointerButton::Middle;
        default: return PointerButton::Left;
    }
}

// Hover is tracked for fingers and the left mouse pointer (the mouse's own position).
bool TracksHover(int pointerId) { return pointerId >= 0 || pointerId == kMouseLeftPointerId; }

constexpr float kDoubleClickTime = 0.3f;

}  // namespace

EventSystem::EventSystem() {
    pointers_.reserve(kReserve);
    canvases_.reserve(kReserve);
    sorted_.reserve(kReserve);
    scratch_.reserve(64);
}

// The input system may already be gone while the world tears down, so nothing here touches it;
// no frame runs after this, so its stale sink pointer is never called.
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    World* w = World::currentOrNull();
    return w ? w->FindSystem<EventSystem>() : nullptr;
}

void EventSystem::HookInput() {
    // Reached from both the frame start and canvas registration, so the flag keeps it to one
    // hookup. Without a world the flag stays false and a later call tries again.
    if (hooked_ || !world_) return;
    world_->GetSystem<InputSystem>().setPointerSink(this);
    hooked_ = true;
}

void EventSystem::OnFrameStart() { HookInput(); }

void EventSystem::setPixelDragThreshold(int pixels) {
    if (pixels < 0) {
        Log::Warning(Log::Str("EventSystem: drag threshold ", pixels, " refused; it stays ", dragThreshold_));
        return;
    }
    dragThreshold_ = pixels;
}

// ---- canvases ---------------------------------------------------------------------------------

void EventSystem::RegisterCanvas(Canvas* canvas) {
    HookInput();
    if (!canvas) return;
    // A repeated registration keeps the canvas's first position, which matters because
    // registration order settles ties in the sort.
    for (const Ref<Canvas>& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
    // References that have become empty are swept out on the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; }),
                    canvases_.end());
}

// Sorted on every use: there are a handful of canvases, and a sorting order or a parent can
// change at any time without telling anyone. Insertion sort: stable and allocation-free.
void EventSystem::SortCanvases() const {
    sorted_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) sorted_.push_back(c);
    }
    auto key = [](const Canvas* c) {
        // Pairs compare the mode first, so an overlay of order -5, (1, -5), still comes after a
        // world-space canvas of order 100, (0, 100).
        return std::pair<int, int>(c->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0, c->sortingOrder());
    };
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* c = sorted_[i];
        size_t j = i;
        // The strict comparison leaves equal keys in registration order. The later canvas then has
        // the higher index, which Above treats as being on top.
        while (j > 0 && key(sorted_[j - 1]) > key(c)) {
            sorted_[j] = sorted_[j - 1];
            --j;
        }
        sorted_[j] = c;
    }
}

// The reference points at the shared list, which the next raycast or call here rewrites; copy it
// to keep it longer.
const std::vector<Canvas*>& EventSystem::canvasesInDrawOrder() const {
    SortCanvases();
    return sorted_;
}

// ---- raycasts ---------------------------------------------------------------------------------

void EventSystem::CollectHits(Vector2 screenPosition) const {
    scratch_.clear();
    SortCanvases();
    for (size_t ci = 0; ci < sorted_.size(); ++ci) {
        Canvas& canvas = *sorted_[ci];
        // A canvas without a raycaster still takes pointers; only one that is present and disabled
        // takes the canvas out.
        if (const GraphicRaycaster* gr = canvas.GetComponent<GraphicRaycaster>(); gr && !gr->enabled()) continue;
        Vector2 canvasPoint;
        float distance = 0.0f;
        if (!canvas.ScreenToCanvasPoint(screenPosition, canvasPoint, &distance)) continue;
        const bool overlay = canvas.renderMode() == RenderMode::ScreenSpaceOverlay;
        int depth = 0;
        VisitCanvas(canvas, [&](GameObject& go, const ElementLayout& layout) {
            // Counted before any rejection, so depth is the element's place in the visiting order,
            // whether or not its predecessors could be hit.
            ++depth;
            // Children can still be hit: a group below may ignore this one.
            if (!layout.receivesPointer()) return true;
            // The point is taken into the element's own space rather than the rect into canvas
            // space, so a rotated or scaled element still needs only a plain rectangle test.
            Affine2 inverse;
            if (!layout.toCanvas.Invert(inverse)) return true;  // scaled to nothing
            const Vector2 local = inverse.Apply(canvasPoint);
            if (!layout.rect.Contains(local)) return true;
            for (const auto& comp : go.components()) {
                const Graphic* g = dynamic_cast<const Graphic*>(comp.get());
                if (!g || !g->enabled() || g->destroyRequested() || !g->raycastTarget()) continue;
                // The graphic has the last word and may turn down a point inside its rect; the
                // next graphic on the object is then tried.
                if (!g->RaycastLocal(local)) continue;
                Hit h;
                h.result.gameObject = &go;
                h.result.screenPosition = screenPosition;
                h.result.worldPosition = canvas.CanvasToWorld(canvasPoint);
                h.result.distance = distance;
                h.result.sortingOrder = canvas.sortingOrder();
                h.result.depth = depth;
                h.overlay = overlay;
                h.canvasIndex = static_cast<int>(ci);
                scratch_.push_back(h);
                break;  // one hit per object
            }
            return true;
        });
    }
}

namespace {
// a on top of b.
template <class HitT>
bool Above(const HitT& a, const HitT& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    // Distance separates only world-space hits, and only when their sorting orders are equal:
    // order 1 at distance 50 beats order 0 at distance 5.
    if (!a.overlay && a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
    // Each object adds at most one hit and has its own depth within a canvas, so two different
    // hits never tie here and the sort has one possible result.
    return a.result.depth > b.result.depth;
}
}  // namespace

bool EventSystem::TopHit(Vector2 screenPosition, RaycastResult& out) const {
    CollectHits(screenPosition);
    const Hit* best = nullptr;
    // One pass finds the best hit without sorting, since this runs for every press, move and
    // release.
    for (const Hit& h : scratch_)
        if (!best || Above(h, *best)) best = &h;
    if (!best) {
        // A miss overwrites the result too, so no hit from an earlier query is left in it, but the
        // queried position is kept.
        out = RaycastResult{};
        out.screenPosition = screenPosition;
        return false;
    }
    out = best->result;
    return true;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out) const {
    out.clear();
    CollectHits(screenPosition);
    // Sorting scratch_ in place is fine because the next query refills it from nothing.
    std::sort(scratch_.begin(), scratch_.end(), [](const Hit& a, const Hit& b) { return Above(a, b); });
    for (const Hit& h : scratch_) out.push_back(h.result);
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<GameObject*>& out) const {
    out.clear();
    CollectHits(screenPosition);
    std::sort(scratch_.begin(), scratch_.end(), [](const Hit& a, const Hit& b) { return Above(a, b); });
    for (const Hit& h : scratch_) out.push_back(h.result.gameObject.get());
}

GameObject* EventSystem::Raycast(Vector2 screenPosition, RaycastResult* result) const {
    RaycastResult r;
    // The return value is not needed: on a miss the result holds no object, so the function
    // returns null.
    TopHit(screenPosition, r);
    if (result) *result = r;
    return r.gameObject.get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // The position comes from the input system, not from the pointer's record, so this also
    // answers for a pointer that has not sent an event yet.
    const InputSystem* input = world_ ? world_->FindSystem<InputSystem>() : nullptr;
    Vector2 position;
    bool pressed = false;
    if (!input || !input->GetPointer(pointerId, position, pressed)) return false;
    RaycastResult r;
    return TopHit(position, r);
}

// ---- pointers ---------------------------------------------------------------------------------

EventSystem::PointerRecord& EventSystem::RecordFor(int pointerId) {
    // Records stay in the list after release, which is how the last press and its time survive
    // until the next one. Adding a record may move the others, so a reference must not be held
    // across the first event of a new pointer.
    for (PointerRecord& r : pointers_)
        if (r.data.pointerId == pointerId) return r;
    PointerRecord r;
    r.data.pointerId = pointerId;
    r.data.button = ButtonOf(pointerId);
    r.pressHandlers.reserve(4);
    r.dragHandlers.reserve(4);
    pointers_.push_back(std::move(r));
    return pointers_.back();
}

const EventSystem::PointerRecord* EventSystem::FindRecord(int pointerId) const {
    for (const PointerRecord& r : pointers_)
        if (r.data.pointerId == pointerId) return &r;
    return nullptr;
}

// The pointer leads into the record list and can be invalidated when a new pointer id first
// appears.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    const PointerRecord* r = FindRecord(pointerId);
    return r ? &r->data : nullptr;
}

void EventSystem::OnPointerEvent(const PointerEvent& event) {
    // Handlers cannot add records (what they queue arrives next frame), so r stays put.
    PointerRecord& r = RecordFor(event.pointerId);
    switch (event.kind) {
        case PointerEventKind::Down: HandleDown(r, event.position); break;
        case PointerEventKind::Move: HandleMove(r, event.position); break;
        case PointerEventKind::Up: HandleUp(r, event.position, false); break;
        case PointerEventKind::Cancel: HandleUp(r, event.position, true); break;
    }
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* newEnter) {
    // The other mouse buttons share the mouse's position, so tracking them too would send each
    // enter and exit more than once.
    if (!TracksHover(data.pointerId)) return;
    GameObject* old = data.pointerEnter.get();
    if (old == newEnter) return;
    // Exit up to (not including) the first object both chains share, then enter below it.
    GameObject* common = nullptr;
    // With A > B > C hovered before and A > D now, A is shared: C and then B get the exit, then D
    // gets the enter, and A hears nothing. With no shared object both chains are walked to their
    // roots.
    for (GameObject* g = newEnter; g && !common; g = ParentOf(g))
        if (IsAncestorOrSelf(g, old)) common = g;
    Ref<GameObject> next;
    for (Ref<GameObject> g(old); g && g.get() != common; g = next) {
        // The parent is fetched before the handlers run, since they may move or destroy the
        // object.
        next = ParentOf(g.get());
        Execute<IPointerExitHandler>(g.get(), nullptr, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Set between the two walks, so exit handlers still see the old element in the data and enter
    // handlers see the new one.
    data.pointerEnter = newEnter;
    for (Ref<GameObject> g(newEnter); g && g.get() != common; g = next) {
        next = ParentOf(g.get());
        Execute<IPointerEnterHandler>(g.get(), nullptr, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::HandleDown(PointerRecord& r, Vector2 position) {
    // A second down without a release is dropped, so it cannot overwrite the handlers captured for
    // the gesture under way.
    if (r.pressed) return;
    PointerEventData& data = r.data;
    data.delta = Vector2::zero();
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    r.pressed = true;

    RaycastResult hit;
    TopHit(position, hit);
    data.pointerCurrentRaycast = hit;
    data.pointerPressRaycast = hit;
    GameObject* target = hit.gameObject.get();
    // Hover is settled before the press, so an element gets its enter ahead of its down, even for
    // a finger that has just landed.
    UpdateHover(data, target);

    data.rawPointerPress = target;
    GameObject* press = FindHandlerUp<IPointerDownHandler>(target);
    if (press) {
        // Captured before the down handlers run, because one of them may hide or disable the
        // object that is owed the release.
        Capture<IPointerUpHandler>(press, r.pressHandlers);
        Execute<IPointerDownHandler>(press, nullptr, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // Without a down handler the click handler still owns the press.
        press = FindHandlerUp<IPointerClickHandler>(target);
        Capture<IPointerUpHandler>(press, r.pressHandlers);
    }
    const float now = world_ ? static_cast<float>(world_->time().unscaledTime) : 0.0f;
    // The time runs from press to press. Presses on one object at 1.0, 1.2 and 1.6 seconds count
    // 1, 2 and then 1 again, as the last gap of 0.4 is too long. A press that found no handler
    // always counts 1.
    if (press && press == data.lastPress.get() && now - data.clickTime < kDoubleClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = press;
    // Searched from the hit element independently of the press, so a button inside a scrolling
    // parent can own the press while the parent owns the drag.
    data.pointerDrag = FindHandlerUp<IDragHandler>(target);
}

void EventSystem::HandleMove(PointerRecord& r, Vector2 position) {
    PointerEventData& data = r.data;
    data.delta = position - data.position;
    data.position = position;
    RaycastResult hit;
    TopHit(position, hit);
    data.pointerCurrentRaycast = hit;
    UpdateHover(data, hit.gameObject.get());
    // Hover above follows a pointer that is not pressed; everything below needs a press.
    if (!r.pressed) return;

    GameObject* drag = data.pointerDrag.get();
    if (drag && !data.dragging) {
        const float threshold = static_cast<float>(dragThreshold_);
        // Squared lengths avoid a square root. With the default of 10, a move of (6, 8) gives 36 +
        // 64 = 100 and just starts the drag. The distance is measured from the press, so slow
        // movement adds up over several events.
        const bool past = !data.useDragThreshold ||
                          (position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (past) {
            // Captured ahead of the begin-drag handlers for the same reason as on a press: they
            // may disable the component that must hear the end.
            Capture<IEndDragHandler>(drag, r.dragHandlers);
            Execute<IBeginDragHandler>(drag, nullptr, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
            // A drag handled elsewhere (a scrolling parent) takes the gesture over from the press.
            if (data.pointerPress.get() != data.pointerDrag.get()) {
                Execute<IPointerUpHandler>(data.pointerPress.get(), &r.pressHandlers,
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                // The press has had its release by now. Emptying the list and the press target
                // keeps HandleUp from sending a second one, and leaves the last press null, so a
                // scroll does not count towards a double click.
                r.pressHandlers.clear();
                data.eligibleForClick = false;
                data.pointerPress = nullptr;
                data.rawPointerPress = nullptr;
            }
        }
    }
    // Not an else branch: the move that starts the drag can also deliver the first OnDrag.
    if (data.dragging && data.IsPointerMoving())
        Execute<IDragHandler>(data.pointerDrag.get(), nullptr, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleUp(PointerRecord& r, Vector2 position, bool cancelled) {
    // A release without a press is ignored, such as one that follows a cancel.
    if (!r.pressed) return;
    PointerEventData& data = r.data;
    data.delta = position - data.position;
    data.position = position;
    r.pressed = false;
    RaycastResult hit;
    TopHit(position, hit);
    data.pointerCurrentRaycast = hit;

    // Held through a Ref because a release handler may destroy the object; the tests for the click
    // then find it gone.
    Ref<GameObject> press = data.pointerPress;
    Execute<IPointerUpHandler>(press.get(), &r.pressHandlers, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The search climbs from the element under the release, so letting go over a label inside a
    // button still clicks the button. A cancelled pointer gets its release but no click.
    if (!cancelled && press && data.eligibleForClick &&
        FindHandlerUp<IPointerClickHandler>(hit.gameObject.get()) == press.get()) {
        Execute<IPointerClickHandler>(press.get(), nullptr, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Sent after the release and the click, and on a cancel as well, so a drag that has begun is
    // closed while its object exists.
    if (data.dragging && data.pointerDrag)
        Execute<IEndDragHandler>(data.pointerDrag.get(), &r.dragHandlers, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    r.pressHandlers.clear();
    r.dragHandlers.clear();

    // Kept for the next press to compare with, while the rest of the gesture is reset because the
    // record is reused.
    data.lastPress = press;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.eligibleForClick = false;
    data.dragging = false;
    // A lifted finger is over nothing; the mouse stays where it is.
    UpdateHover(data, data.pointerId >= 0 ? nullptr : hit.gameObject.get());
}

}  // namespace engine
