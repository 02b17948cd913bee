#pragma once
// A polyline drawn as a ribbon of quads (route lines, trails). The ribbon's geometry for a
// given viewpoint is built here on the CPU, so it can be checked without a device.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/material.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

enum class LineAlignment {
    View,        // the ribbon turns to face the camera
    TransformZ,  // the ribbon lies across the transform's forward (flat on the ground for a
                 // transform pitched 90 degrees)
};

class LineRenderer final : public Component {
public:
    float startWidth = 0.1f;  // metres
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;  // false: positions are in the object's local space
    bool loop = false;          // joins the last point back to the first
    LineAlignment alignment = LineAlignment::View;
    MaterialPtr sharedMaterial;  // null: an unlit material with vertex colours

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (or zeros), shrinks from the end. Negative is 0.
    void setPositionCount(int count);
    // Out-of-range indices are ignored with a warning.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;  // zero for a bad index
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    // Writes two vertices per point (left then right edge, in world space) and their colours;
    // returns the number of points used (0 when fewer than two). Width and colour run from the
    // start values to the end values along the line's length. Reuses the vectors' capacity.
    int BuildRibbon(const Vector3& viewPosition, std::vector<Vector3>& vertices, std::vector<Color>& colors) const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
