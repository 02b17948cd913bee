#pragma once
// The walking route on foot: a line on the ground from the player to a destination, along a
// navmesh baked from the scene's static colliders. The path is searched again only when the
// player or the destination has moved `repathDistance` since the last search (or the
// destination changes); in between, the line's first point just follows the player's feet.
//
// Without any static geometry to bake the route is a straight line. A destination the navmesh
// cannot reach shows no line (a route that cannot be walked would mislead), with one warning per
// destination.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/packages/navmesh_mesh.h"

namespace engine {

class GameObject;
class LineRenderer;

class NavMeshPathLine final : public Component {
public:
    // ---- authored values ----
    Ref<Transform> origin;             // where the route starts; null: this object
    std::shared_ptr<Navmesh> navmesh;  // null or not baked yet: baked from the scene at Start
    float repathDistance = 1.0f;       // metres either end moves before a new search
    float arriveDistance = 0.5f;       // metres: closer than this, no line
    float heightAbove = 0.1f;          // metres over the ground, so the line clears the road
    float width = 0.35f;               // metres
    Color color{0.2f, 0.8f, 1.0f, 0.9f};

    // Null is refused with a warning; use ClearDestination to drop the route.
    void SetDestination(Transform* destination);
    void ClearDestination();
    Transform* destination() const { return destination_.get(); }

    bool hasPath() const { return hasPath_; }
    NavmeshPathResult lastResult() const { return lastResult_; }
    // The route on the ground as last searched (first point: the player then).
    const std::vector<Vector3>& path() const { return path_; }
    LineRenderer* line();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

private:
    Vector3 From() const;
    void Recompute();
    void Draw();
    void Hide();

    Ref<Transform> destination_;
    Ref<GameObject> lineObject_;
    Ref<LineRenderer> line_;
    std::vector<Vector3> path_;
    std::vector<Vector3> raised_;
    Vector3 searchedFrom_;
    Vector3 searchedTo_;
    NavmeshPathResult lastResult_ = NavmeshPathResult::NotBaked;
    bool hasPath_ = false;
    bool dirty_ = true;
    bool warned_ = false;
    bool bakeTried_ = false;
};

}  // namespace engine
