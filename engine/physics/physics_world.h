#pragma once
// The physics of one World: owns the Bullet dynamics world, keeps bodies, colliders and joints
// in step with their components, runs one Bullet step per fixed step and sends the trigger and
// collision callbacks. Created on first use (the first Rigidbody, Collider or Physics:: call).
//
// A fixed step: topology changes (enabled, hidden, new shapes) -> transform writes teleport
// their bodies -> accumulated forces, then damping -> one Bullet step of exactly dt -> body
// poses written back to transforms -> trigger and collision callbacks.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/world_system.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Joint;
class Rigidbody;

namespace detail {
struct WorldState;
}

class PhysicsWorld final : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnFixedStep(float dt) override;

    // ---- settings ----
    Vector3 gravity() const;
    void setGravity(const Vector3& g);
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool value);
    bool autoSyncTransforms() const;
    void setAutoSyncTransforms(bool value);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;
    int NameToLayer(std::string_view name) const;
    std::string LayerToName(int layer) const;
    void SetLayerName(int layer, std::string name);

    // ---- queries (see Physics for the rules) ----
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction q);
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                   int layerMask, QueryTriggerInteraction q);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction q);
    // Writes up to results.size() colliders; returns how many overlap (may exceed the span).
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                      QueryTriggerInteraction q);

    // Applies pending component changes and transform writes to the Bullet world now.
    void SyncTransforms();

    // ---- introspection ----
    int bodyCount() const;            // bodies in the dynamics world
    int staticColliderCount() const;  // static, non-trigger colliders in the world
    int triggerCount() const;
    uint64_t stepCount() const;
    // For engine packages that add their own Bullet objects or actions (vehicles, characters).
    btDiscreteDynamicsWorld* dynamicsWorld() const;

    // ---- called by the components ----
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void BodySettingsChanged(Rigidbody* body);  // kinematic, mass, gravity, constraints...
    void MassPropertiesChanged(Rigidbody* body);
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void ColliderChanged(Collider* collider);  // shape, trigger flag
    void MaterialChanged(Collider* collider);
    void Register(Joint* joint);
    void Unregister(Joint* joint);
    void JointChanged(Joint* joint);
    // Pose write from the Rigidbody API: the body moved to the transform's pose.
    void TeleportBody(Rigidbody* body);

private:
    friend struct detail::WorldState;
    std::unique_ptr<detail::WorldState> s_;
};

}  // namespace engine
