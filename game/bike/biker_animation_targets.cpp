/*
 * Reports the rider's pose references to the inspector under one key per member. No pose is chosen
 * or blended here, so editing this code changes what is shown and not how the rider moves.
 */
#include "game/bike/biker_animation_targets.h"

#include "engine/core/transform.h"

namespace Torvik_Pro {

// Keys are spelled as the members are and follow the header's order. The states differ by body
// part: the hips have an in-air entry, while the spine and legs have none.
void BikerAnimationTargets::Inspect(engine::Inspector& in) {
    in.Field("hipIdleTarget", hipIdleTarget);
    in.Field("hipNormalSpeedTarget", hipNormalSpeedTarget);
    in.Field("hipHighSpeedTarget", hipHighSpeedTarget);
    in.Field("hipInAirTarget", hipInAirTarget);
    in.Field("hipReverseTarget", hipReverseTarget);
    in.Field("spineIdleTarget", spineIdleTarget);
    in.Field("spineNormalSpeedTarget", spineNormalSpeedTarget);
    in.Field("spineHighSpeedTarget", spineHighSpeedTarget);
    in.Field("spineReverseTarget", spineReverseTarget);
    in.Field("leftlegIdleTarget", leftlegIdleTarget);
    in.Field("leftlegInMotionTarget", leftlegInMotionTarget);
    in.Field("leftlegReverseTarget", leftlegReverseTarget);
    in.Field("rightlegIdleTarget", rightlegIdleTarget);
    in.Field("rightlegInMotionTarget", rightlegInMotionTarget);
    in.Field("rightlegReverseTarget", rightlegReverseTarget);
    in.Field("leftHandTarget", leftHandTarget);
    in.Field("rightHandTarget", rightHandTarget);
    in.Field("leftHandReverseTarget", leftHandReverseTarget);
    in.Field("rightHandReverseTarget", rightHandReverseTarget);
}

}  // namespace Torvik_Pro
