#pragma once
// Routes pointers to interface elements. The world's InputSystem hands it every pointer event
// in arrival order at the start of the frame (it hooks itself up as the input's pointer sink
// when it is first used), and it sends down, up, click, enter, exit, begin-drag, drag and
// end-drag to the handler interfaces of event_handlers.h.
//
// Hit order: overlay canvases above world-space ones; higher sorting order first (ties: the
// canvas enabled later); within a canvas the element drawn last (later siblings, children over
// parents). The hit is the topmost active, enabled Graphic with raycastTarget whose rect holds
// the point, unless a canvas group above it is invisible or does not block raycasts, or its rect
// is scaled to nothing. Each pointer is captured by what it pressed: the release and the drag go
// there even after the pointer left it or it was hidden. A click is a release over the object
// that took the press; past pixelDragThreshold of movement the drag handler gets begin-drag
// (and, when that is another object, the press ends there without a click).
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/input/pointer_event.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;
class GameObject;

class EventSystem final : public WorldSystem, public PointerSink {
public:
    EventSystem();
    ~EventSystem() override;

    // Runs just before the input system, so it is its sink from the first frame.
    int order() const override { return -1001; }
    void OnFrameStart() override;
    void OnPointerEvent(const PointerEvent& event) override;

    // The current world's event system, or null.
    static EventSystem* current();

    // Pixels a pressed pointer moves before a drag begins (default 10). Negative is refused.
    int pixelDragThreshold() const { return dragThreshold_; }
    void setPixelDragThreshold(int pixels);

    // Whether an interface element is under the pointer (mouse -1 by default).
    bool IsPointerOverGameObject(int pointerId = kMouseLeftPointerId) const;
    // The hit elements under a screen point, topmost first (out is cleared first).
    void RaycastAll(Vector2 screenPosition, std::vector<GameObject*>& out) const;
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out) const;
    // The topmost hit, or null.
    GameObject* Raycast(Vector2 screenPosition, RaycastResult* result = nullptr) const;

    // The record of a known pointer, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    // ---- canvases (Canvas calls these from OnEnable / OnDisable) -----------------------------
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Root canvases in draw order: world-space first, then overlays by ascending sorting order.
    const std::vector<Canvas*>& canvasesInDrawOrder() const;

private:
    struct PointerRecord {
        PointerEventData data;
        bool pressed = false;
        // Handlers live when the press (or the drag) began: they get the release (or the end of
        // the drag) even if they have been hidden or disabled since.
        std::vector<Ref<Component>> pressHandlers;
        std::vector<Ref<Component>> dragHandlers;
    };
    struct Hit {
        RaycastResult result;
        bool overlay = true;
        int canvasIndex = 0;  // in draw order
    };

    void HookInput();
    PointerRecord& RecordFor(int pointerId);
    const PointerRecord* FindRecord(int pointerId) const;
    void SortCanvases() const;
    // Every hit under the point, in no particular order, into scratch_.
    void CollectHits(Vector2 screenPosition) const;
    bool TopHit(Vector2 screenPosition, RaycastResult& out) const;

    void HandleDown(PointerRecord& r, Vector2 position);
    void HandleMove(PointerRecord& r, Vector2 position);
    void HandleUp(PointerRecord& r, Vector2 position, bool cancelled);
    void UpdateHover(PointerEventData& data, GameObject* newEnter);

    std::vector<PointerRecord> pointers_;
    std::vector<Ref<Canvas>> canvases_;  // registration order
    mutable std::vector<Canvas*> sorted_;
    mutable std::vector<Hit> scratch_;
    int dragThreshold_ = 10;
    bool hooked_ = false;
};

}  // namespace engine
