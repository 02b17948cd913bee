/*
 * Reports the rider's constraints and the transforms that go with them to the inspector. Nothing
 * here solves or moves a bone.
 */
#include "game/bike/biker_rig_references.h"

#include "engine/anim/multi_aim_constraint.h"
#include "engine/anim/multi_parent_constraint.h"
#include "engine/anim/multi_rotation_constraint.h"
#include "engine/anim/two_bone_ik_constraint.h"
#include "engine/core/transform.h"

namespace Torvik_Pro {

// Constraints come first, then the transforms, in the header's order. The header only
// forward-declares these engine types, and their full definitions come from the includes above.
void BikerRigReferences::Inspect(engine::Inspector& in) {
    in.Field("hipRig", hipRig);
    in.Field("spineRootRig", spineRootRig);
    in.Field("spineTipRig", spineTipRig);
    // The limb constraint keys start with a capital because their members do, unlike
    // rightLegTarget and the other transforms below.
    in.Field("RightLegRig", RightLegRig);
    in.Field("LeftLegRig", LeftLegRig);
    in.Field("RightHandRig", RightHandRig);
    in.Field("LeftHandRig", LeftHandRig);
    in.Field("headRig", headRig);
    in.Field("hipTarget", hipTarget);
    in.Field("spineRootTarget", spineRootTarget);
    in.Field("spineTipTarget", spineTipTarget);
    in.Field("rightLegTarget", rightLegTarget);
    in.Field("rightLegHint", rightLegHint);
    in.Field("leftLegTarget", leftLegTarget);
    in.Field("leftLegHint", leftLegHint);
    in.Field("rightHandTarget", rightHandTarget);
    in.Field("rightHandHint", rightHandHint);
    in.Field("leftHandTarget", leftHandTarget);
    in.Field("leftHandHint", leftHandHint);
    in.Field("headLookAtTarget", headLookAtTarget);
}

}  // namespace Torvik_Pro
