#pragma once
// One call that puts the procedural rider on a built bike: the rider on the bike's leaning
// body, the bike's pose-point reference, the two crash templates and the crash component on
// the bike's object, wired to the bike's camera rig.
#include "scenes/rider/rider_model.h"
#include "scenes/rider/rider_ragdoll.h"

namespace scenes::rider {

struct MountedRider {
    RiderParts rider;
    engine::GameObject* ragdollTemplate = nullptr;
    engine::GameObject* dummyBikeTemplate = nullptr;
    Torvik_Pro::RagdollActivator* crash = nullptr;
};

// The bike must have its LeanTransform set; without one nothing is built (an error is logged).
MountedRider MountRider(engine::World& world, Torvik_Pro::TorvikBikeControllerPro& bike, const RiderSeat& seat = {},
                        const RiderLook& look = {}, const DummyBikeShape& wreck = {});

}  // namespace scenes::rider
