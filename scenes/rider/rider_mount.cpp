/*
 * Puts a rider and its crash setup on one bike, passing the result of each step to the next: the
 * rider's animator and both templates end up in the crash component. The bike's camera rig is read
 * once, during the call, so it should be assigned beforehand.
 */
#include "scenes/rider/rider_mount.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/bike/biker_animation_targets.h"
#include "game/bike/camera_controller.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace scenes::rider {

MountedRider MountRider(engine::World& world, Torvik_Pro::TorvikBikeControllerPro& bike, const RiderSeat& seat,
                        const RiderLook& look, const DummyBikeShape& wreck) {
    MountedRider m;
    engine::Transform* lean = bike.bikeReferences.LeanTransform.get();
    if (!lean) {
        engine::Log::Error("MountRider: the bike '" + bike.gameObject()->name() + "' has no LeanTransform to sit on");
        // The result is still in its default state here, so a null `rider.root` or `crash` tells
        // the caller that mounting failed.
        return m;
    }
    m.rider = BuildRider(world, lean, &bike, seat, look);
    bike.bikeReferences.BikerAnimationTargets = m.rider.targets;
    m.ragdollTemplate = BuildRiderRagdollTemplate(world, seat, look);
    m.dummyBikeTemplate = BuildDummyBikeTemplate(world, wreck);
    m.crash = AddCrashRagdoll(bike.gameObject(), &bike, bike.bikeReferences.cameraController.get(), m.rider,
                              m.ragdollTemplate, m.dummyBikeTemplate);
    return m;
}

}  // namespace scenes::rider
