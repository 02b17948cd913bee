#pragma once
// The rider's skeleton is the game's procedural humanoid (scenes/common/humanoid_figure.h),
// shared by the live rider and its ragdoll so that the two humanoid maps line up bone for bone.
// These names keep the rider code reading as the rider's.
#include "scenes/common/humanoid_figure.h"

namespace scenes::rider {

using RiderLook = kit::FigureLook;
using RiderProportions = kit::FigureProportions;
using RiderBones = kit::FigureBones;
using kit::Bone;

inline RiderBones BuildRiderSkeleton(engine::World& world, engine::Transform* parent, const engine::Vector3& hipsLocal,
                                     const RiderLook& look) {
    return kit::BuildFigure(world, parent, hipsLocal, look);
}

}  // namespace scenes::rider
