/*
 * Stores the points of a polyline and turns them into a camera-facing or flat ribbon on request.
 * The setters only edit the stored points; BuildRibbon reads them afresh on each call, so no
 * cached geometry has to be invalidated after an edit. Enabling and disabling add and remove the
 * raw pointer that GraphicsSystem keeps.
 */
#include "engine/graphics/line_renderer.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    if (count < 0) count = 0;
    const Vector3 fill = positions_.empty() ? Vector3::zero() : positions_.back();
    positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning(Log::Str("LineRenderer '", gameObject() ? gameObject()->name() : std::string(), "': index ", index,
                              " outside 0..", positionCount() - 1));
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

int LineRenderer::BuildRibbon(const Vector3& viewPosition, std::vector<Vector3>& vertices,
                              std::vector<Color>& colors) const {
    vertices.clear();
    colors.clear();
    const int n = positionCount();
    if (n < 2) return 0;
    // A loop visits its first point twice, so the ribbon closes with its own pair of vertices
    // carrying the end width and colour: 4 points give 5 pairs. The modulo in `world` maps index 4
    // back to point 0.
    const int points = loop ? n + 1 : n;
    const Transform* t = transform();
    auto world = [&](int i) {
        const Vector3& p = positions_[static_cast<size_t>(i % n)];
        return useWorldSpace ? p : t->TransformPoint(p);
    };

    // The full length must be known before the main pass, which divides the distance travelled by
    // it.
    float total = 0;
    for (int i = 1; i < points; ++i) total += Vector3::Distance(world(i - 1), world(i));

    const Vector3 planeNormal = t->forward();
    float travelled = 0;
    Vector3 lastSide = Vector3::right();
    for (int i = 0; i < points; ++i) {
        const Vector3 p = world(i);
        if (i > 0) travelled += Vector3::Distance(world(i - 1), p);
        // The direction at a point averages its two segments, so corners keep their width
        // roughly even instead of pinching.
        Vector3 prev = i > 0 ? world(i - 1) : (loop ? world(n - 1) : p);
        // In a loop the closing point is point 0 again, so its successor is point 1, not point 0.
        Vector3 next = i + 1 < points ? world(i + 1) : (loop ? world(1) : p);
        const Vector3 along = (next - prev).normalized();
        const Vector3 facing = alignment == LineAlignment::View ? (viewPosition - p) : planeNormal;
        Vector3 side = Vector3::Cross(along, facing).normalized();
        // The cross product is also zero when both neighbours coincide, as in a two-point loop.
        // Reusing the previous side keeps the ribbon from collapsing to no width there.
        if (side == Vector3::zero()) side = lastSide;  // looking straight down the line
        lastSide = side;
        // When all points coincide there is no length to divide by, so the fraction falls back to
        // the point's index.
        const float f = total > 1e-6f ? travelled / total : static_cast<float>(i) / static_cast<float>(points - 1);
        // Half the width goes to each side: widths 0.1 to 0.3 with multiplier 1 give 0.2 midway,
        // so each edge lies 0.1 from the line.
        const float half = 0.5f * widthMultiplier * (startWidth + (endWidth - startWidth) * f);
        const Color c = Color::LerpUnclamped(startColor, endColor, f);
        vertices.push_back(p + side * half);
        vertices.push_back(p - side * half);
        colors.push_back(c);
        colors.push_back(c);
    }
    return points;
}

void LineRenderer::OnEnable() { world().GetSystem<GraphicsSystem>().Add(this); }
void LineRenderer::OnDisable() { world().GetSystem<GraphicsSystem>().Remove(this); }

void LineRenderer::Inspect(Inspector& in) {
    in.Field("positionCount", positionCount());
    in.Field("startWidth", startWidth);
    in.Field("endWidth", endWidth);
    in.Field("useWorldSpace", useWorldSpace);
    in.Field("loop", loop);
}

}  // namespace engine
