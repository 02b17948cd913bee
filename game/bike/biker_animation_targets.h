#pragma once
// The rider's pose points, grouped for authoring: one per body part and riding state. The bike's
// references point at it; the pose code reads its own copies of the same references.
#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace Torvik_Pro {

class BikerAnimationTargets final : public engine::Component {
public:
    engine::Ref<engine::Transform> hipIdleTarget;
    engine::Ref<engine::Transform> hipNormalSpeedTarget;
    engine::Ref<engine::Transform> hipHighSpeedTarget;
    engine::Ref<engine::Transform> hipInAirTarget;
    engine::Ref<engine::Transform> hipReverseTarget;
    engine::Ref<engine::Transform> spineIdleTarget;
    engine::Ref<engine::Transform> spineNormalSpeedTarget;
    engine::Ref<engine::Transform> spineHighSpeedTarget;
    engine::Ref<engine::Transform> spineReverseTarget;
    engine::Ref<engine::Transform> leftlegIdleTarget;
    engine::Ref<engine::Transform> leftlegInMotionTarget;
    engine::Ref<engine::Transform> leftlegReverseTarget;
    engine::Ref<engine::Transform> rightlegIdleTarget;
    engine::Ref<engine::Transform> rightlegInMotionTarget;
    engine::Ref<engine::Transform> rightlegReverseTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandReverseTarget;
    engine::Ref<engine::Transform> rightHandReverseTarget;

    void Inspect(engine::Inspector& in) override;
};

}  // namespace Torvik_Pro
