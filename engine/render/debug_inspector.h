#pragma once
// The F1 overlay: frame times, renderer counters, the object hierarchy with active flags that can
// be switched, and the fields a selected object's components describe through Inspect.
#include <array>
#include <cstdint>

#include "engine/core/object.h"
#include "engine/render/forward_renderer.h"

namespace engine {

class World;
class GameObject;

struct FrameTimes {
    static constexpr int kCount = 240;
    std::array<float, kCount> frameMs{};
    std::array<float, kCount> renderMs{};
    int next = 0;
    int filled = 0;
    void Add(float frame, float render) {
        frameMs[static_cast<size_t>(next)] = frame;
        renderMs[static_cast<size_t>(next)] = render;
        next = (next + 1) % kCount;
        if (filled < kCount) ++filled;
    }
    float AverageFrameMs() const;
};

class DebugInspector {
public:
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    void Toggle() { visible_ = !visible_; }

    void Draw(World& world, const FrameTimes& times, const RenderStats& stats);

private:
    void DrawNode(GameObject& go);
    void DrawSelection();

    bool visible_ = false;
    Ref<GameObject> selected_;
};

}  // namespace engine
