#pragma once
// A route drawn on the minimap from a start point to a destination point: over the navmesh when
// one is baked and connects them, else as a straight line. The line is a flat ribbon on the
// minimap layer (a child object of this one), raised above the ground so the map cameras see it
// over roads and roofs. Start and destination at the same place show no route: that is how the
// game clears it.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

class LineRenderer;
class Navmesh;

class MinimapRoute final : public Component {
public:
    // ---- authored values ----
    Ref<Transform> startPoint;
    Ref<Transform> destinationPoint;
    std::shared_ptr<Navmesh> navmesh;  // optional; shared with other path users of the scene
    float width = 3.0f;                // metres on the ground, as seen on the map
    Color color{1.0f, 0.75f, 0.1f, 1};
    float heightAbove = 25.0f;         // metres above the path points

    // Computes the path between the two points as they are now and draws it. Without both
    // points it logs a warning and leaves the shown route as it was.
    void ComputeAndShow();
    // Hides the route (as a start equal to the destination does).
    void Clear();

    bool showing() const;
    // The path drawn, on the ground (without heightAbove); empty when nothing is shown.
    const std::vector<Vector3>& points() const { return points_; }
    LineRenderer* line();

    void Inspect(Inspector& in) override;

private:
    Ref<LineRenderer> line_;
    std::vector<Vector3> points_;
    std::vector<Vector3> raised_;
};

}  // namespace engine
