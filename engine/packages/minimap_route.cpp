/*
 * Turns the positions of two transforms into a ribbon for the minimap. ComputeAndShow fills
 * points_ from the navmesh or with the two ends, copies them lifted into raised_, and hands that
 * copy to a line made on first use. Nothing here runs per frame, so moving an end leaves the drawn
 * route alone until ComputeAndShow is called again.
 */
#include "engine/packages/minimap_route.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/line_renderer.h"
#include "engine/packages/minimap_layer.h"
#include "engine/packages/navmesh_mesh.h"

namespace engine {

namespace {
// Closer than this the two ends count as one point: nothing to route.
constexpr float kSamePoint = 0.05f;
}  // namespace

LineRenderer* MinimapRoute::line() {
    if (!line_ && !destroyRequested()) {
        GameObject* go = world().CreateGameObject("Route Line", transform());
        go->setLayer(kMinimapLayer);
        // Pitched to face up, so a TransformZ ribbon lies flat under the map cameras.
        go->transform()->SetPositionAndRotation(Vector3::zero(), Quaternion::Euler(90, 0, 0));
        auto* lr = go->AddComponent<LineRenderer>();
        lr->alignment = LineAlignment::TransformZ;
        lr->useWorldSpace = true;
        // Off until ComputeAndShow has given it points, so asking for the line early shows
        // nothing.
        lr->setEnabled(false);
        line_ = lr;
    }
    return line_.get();
}

bool MinimapRoute::showing() const {
    const LineRenderer* lr = line_.get();
    return lr && lr->enabled() && lr->positionCount() >= 2;
}

void MinimapRoute::Clear() {
    points_.clear();
    // Uses line_ rather than line(), so clearing a route that was not yet drawn creates no object.
    if (LineRenderer* lr = line_.get()) {
        lr->setPositionCount(0);
        lr->setEnabled(false);
    }
}

void MinimapRoute::ComputeAndShow() {
    Transform* from = startPoint.get();
    Transform* to = destinationPoint.get();
    if (!from || !to) {
        Log::Warning(Log::Str("MinimapRoute '", gameObject()->name(), "': start or destination point missing"));
        return;
    }
    const Vector3 a = from->position();
    const Vector3 b = to->position();
    // Ends 3 cm apart clear the route, ends 10 cm apart draw one.
    if (from == to || Vector3::Distance(a, b) < kSamePoint) {
        Clear();
        return;
    }
    LineRenderer* lr = line();
    if (!lr) return;

    const NavmeshPathResult result =
        navmesh ? navmesh->FindPath(a, b, points_) : NavmeshPathResult::NotBaked;
    if (result != NavmeshPathResult::Found) {
        // A missing or unbaked navmesh falls back to the straight line silently; a baked one that
        // yields no path logs the reason.
        if (navmesh && navmesh->baked())
            Log::Warning(Log::Str("MinimapRoute: ", NavmeshPathResultName(result), "; showing a straight line"));
        points_.clear();
        points_.push_back(a);
        points_.push_back(b);
    }
    raised_.clear();
    // Only the copy is lifted, so points() keeps the ground path: a point at y 2 is drawn at y 27
    // with the default heightAbove.
    for (const Vector3& p : points_) raised_.push_back({p.x, p.y + heightAbove, p.z});
    // Flat under the map cameras whatever this object's own rotation has become.
    lr->transform()->setRotation(Quaternion::Euler(90, 0, 0));
    lr->startWidth = lr->endWidth = width;
    lr->startColor = lr->endColor = color;
    lr->SetPositions(raised_);
    lr->setEnabled(true);
}

void MinimapRoute::Inspect(Inspector& in) {
    in.Field("startPoint", startPoint);
    in.Field("destinationPoint", destinationPoint);
    in.Field("showing", showing());
    in.Field("points", static_cast<int>(points_.size()));
}

}  // namespace engine
