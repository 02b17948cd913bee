#include "engine/sim/teleport.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace engine {

int TeleportObject(GameObject& object, const Vector3& position) {
    object.transform()->setPosition(position);
    std::vector<Rigidbody*> bodies;
    object.GetComponentsInChildren(bodies, /*includeInactive=*/false);
    for (Rigidbody* body : bodies) {
        // Setting the body to where its transform now is teleports it and restarts its
        // interpolation there; the velocities would otherwise carry the old motion on.
        body->setPosition(body->transform()->position());
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
        body->WakeUp();
    }
    return static_cast<int>(bodies.size());
}

}  // namespace engine
