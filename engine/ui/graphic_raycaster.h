#pragma once
// Marks a canvas as one that pointers hit. Every root canvas is hit-tested by default, so scenes
// need not add one; a canvas that carries a disabled raycaster is skipped, which keeps a purely
// decorative overlay (a debug read-out) from swallowing touches.
#include "engine/core/component.h"

namespace engine {

class GraphicRaycaster final : public Component {
public:
    GraphicRaycaster() = default;
    void Inspect(Inspector& in) override { in.Field("enabled", enabled()); }
};

}  // namespace engine
