#pragma once
// A world with input and the event system, and builders for canvases and elements placed by
// screen rectangles (anchors and pivot at the lower-left), the way scene builders make a HUD.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;

// Writes every pointer event it gets into a shared log as "<object>:<event>".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    explicit PointerRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override {
        if (recordHover) Note("enter");
    }
    void OnPointerExit(PointerEventData&) override {
        if (recordHover) Note("exit");
    }
    bool recordHover = true;

protected:
    void Note(const char* what) { log_->push_back(gameObject()->name() + ":" + what); }

private:
    std::vector<std::string>* log_;
};

class DragRecorder : public PointerRecorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using PointerRecorder::PointerRecorder;
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
    Vector2 lastDelta;
};

// A hold button as the game writes one: pressed from its pointer's down to that pointer's up.
class HoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool isPressed = false;
    void OnPointerDown(PointerEventData&) override { isPressed = true; }
    void OnPointerUp(PointerEventData&) override { isPressed = false; }
};

struct UiWorld {
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    EventSystem& events = world.GetSystem<EventSystem>();
    std::vector<std::string> log;

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = world.CreateGameObject(name);
        go->AddComponent<RectTransform>();
        Canvas* c = go->AddComponent<Canvas>();
        c->setSortingOrder(sortingOrder);
        return c;
    }

    // An element covering the screen rect (x, y, w, h) when its parent is a screen-sized canvas.
    GameObject* MakeElement(const std::string& name, Component* parent, Rect r, bool image = true) {
        GameObject* go = world.CreateGameObject(name, parent->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition({r.x, r.y});
        rt->setSizeDelta({r.width, r.height});
        if (image) go->AddComponent<Image>();
        return go;
    }
    GameObject* MakeElement(const std::string& name, GameObject* parent, Rect r, bool image = true) {
        return MakeElement(name, parent->transform(), r, image);
    }

    PointerRecorder* Record(GameObject* go, bool hover = true) {
        PointerRecorder* r = go->AddComponent<PointerRecorder>(&log);
        r->recordHover = hover;
        return r;
    }

    std::string HitAt(Vector2 p) const {
        GameObject* go = events.Raycast(p);
        return go ? go->name() : "none";
    }

    void Tap(int pointer, Vector2 p) {
        input.QueuePointerDown(pointer, p);
        input.QueuePointerUp(pointer, p);
        Step();
    }
    void Step() { world.Step(kFrame); }
};

}  // namespace engine::test
