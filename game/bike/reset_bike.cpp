/*
 * Works only on a click: Start connects the handlers, and ResetCurrentBike then asks the switcher
 * which bike is current at that moment, so no bike is remembered between clicks. It checks each
 * reference by itself, so a bike without a body or a Rotator is still moved.
 */
#include "game/bike/reset_bike.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/bike/bike_switcher.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

void ResetBike::Start() {
    if (engine::Button* reset = resetBikeButton.get()) reset->onClick.AddListener(this, &ResetBike::ResetCurrentBike);
    if (engine::Button* unRagdoll = UnRagdollBikeButton.get())
        unRagdoll->onClick.AddListener(this, &ResetBike::UnRagdollBike);
}

void ResetBike::ResetCurrentBike() {
    BikeSwitcher* switcher = bikeSwitcher.get();
    if (!switcher) {
        engine::Log::Warning(engine::Log::Str("ResetBike '", gameObject()->name(), "' has no bike switcher"));
        return;
    }
    TorvikBikeControllerPro* bike = switcher->GetCurrentBike();
    if (!bike) return;
    // Both velocities go before the move, or the bike would carry its old speed and spin away from
    // the new place.
    if (engine::Rigidbody* body = bike->bikeReferences.BikeRb.get()) {
        body->setVelocity(engine::Vector3::zero());
        body->setAngularVelocity(engine::Vector3::zero());
    }
    if (engine::Transform* rotator = bike->bikeReferences.Rotator.get())
        rotator->setLocalRotation(engine::Quaternion::identity());
    bike->transform()->setLocalPosition(engine::Vector3::zero());
}

void ResetBike::UnRagdollBike() {
    // Kept for the test scene's button; the bike comes back through the ragdoll's own reset.
    if (BikeSwitcher* switcher = bikeSwitcher.get()) (void)switcher->GetCurrentBike();
}

void ResetBike::Inspect(engine::Inspector& in) {
    // Only the switcher is marked as required: a reset cannot find its bike without it, while
    // Start simply skips an empty button.
    in.Field("bikeSwitcher", bikeSwitcher, engine::Required);
    in.Field("UnRagdollBikeButton", UnRagdollBikeButton);
    in.Field("resetBikeButton", resetBikeButton);
}

}  // namespace Torvik_Pro
