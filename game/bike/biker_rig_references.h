/*
 * Holds eight constraint references and the twelve transforms meant to go with them, matched by
 * body part through their names alone. Nothing in the class ties a constraint to its target, so a
 * reference set here does not by itself rewire the rig.
 */
#pragma once
// The rider's rig constraints and their live targets, grouped for authoring. No code reads it.
#include "engine/core/component.h"

namespace engine {
// Forward declarations are enough because the members are references to these types; the source
// file includes the real headers.
class Transform;
class MultiParentConstraint;
class MultiRotationConstraint;
class TwoBoneIKConstraint;
class MultiAimConstraint;
}  // namespace engine

namespace Torvik_Pro {

class BikerRigReferences final : public engine::Component {
public:
    engine::Ref<engine::MultiParentConstraint> hipRig;
    engine::Ref<engine::MultiRotationConstraint> spineRootRig;
    engine::Ref<engine::MultiRotationConstraint> spineTipRig;
    // A two-bone IK limb needs two transforms, a target for its end and a hint for the way the
    // joint bends, hence the target and hint pairs below.
    engine::Ref<engine::TwoBoneIKConstraint> RightLegRig;
    engine::Ref<engine::TwoBoneIKConstraint> LeftLegRig;
    engine::Ref<engine::TwoBoneIKConstraint> RightHandRig;
    engine::Ref<engine::TwoBoneIKConstraint> LeftHandRig;
    engine::Ref<engine::MultiAimConstraint> headRig;

    engine::Ref<engine::Transform> hipTarget;
    engine::Ref<engine::Transform> spineRootTarget;
    engine::Ref<engine::Transform> spineTipTarget;
    engine::Ref<engine::Transform> rightLegTarget;
    engine::Ref<engine::Transform> rightLegHint;
    engine::Ref<engine::Transform> leftLegTarget;
    engine::Ref<engine::Transform> leftLegHint;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> rightHandHint;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> leftHandHint;
    engine::Ref<engine::Transform> headLookAtTarget;

    void Inspect(engine::Inspector& in) override;
};

}  // namespace Torvik_Pro
