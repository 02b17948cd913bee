#pragma once
// Private to engine/packages: the wheel rays of a VehicleController. Bullet's default vehicle
// raycaster only accepts rigid bodies as ground and takes the first thing a ray meets, so over
// our world it would miss static geometry (plain collision objects) and stop at trigger zones
// and at the vehicle's own chassis. This one skips the chassis and anything without contact
// response, and stands a fixed body in for static ground, which the friction solver needs.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class VehicleRaycaster final : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld* world, const btCollisionObject* chassis);

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld* world_;
    const btCollisionObject* chassis_;
    btRigidBody ground_;  // mass 0, no shape: the stand-in for static geometry
};

}  // namespace engine::detail
