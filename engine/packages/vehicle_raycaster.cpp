/*
 * Finds the ground under each wheel: castRay sends one segment through the collision world,
 * filters out objects the wheel must ignore, and reports the nearest remaining hit to Bullet's
 * vehicle.
 */
#include "engine/packages/vehicle_raycaster.h"

namespace engine::detail {

namespace {

struct WheelRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Runs for each candidate before its shape is tested, so a rejected object cannot hide the
        // ground behind it.
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == chassis_ || !object->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }

    const btCollisionObject* chassis_;
};

}  // namespace

VehicleRaycaster::VehicleRaycaster(btCollisionWorld* world, const btCollisionObject* chassis)
    : world_(world), chassis_(chassis), ground_(0, nullptr, nullptr) {
    ground_.setMassProps(0, btVector3(0, 0, 0));
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCallback callback(from, to, chassis_);
    world_->rayTest(from, to, callback);
    // Null tells the vehicle that this wheel is in the air.
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    // A kinematic or dynamic body takes part in the friction; anything else is fixed ground.
    if (auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(callback.m_collisionObject)))
        return body;
    // Static geometry without a body still needs a non-null result to count as ground.
    return &ground_;
}

}  // namespace engine::detail
