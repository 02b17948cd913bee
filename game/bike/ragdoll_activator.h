#pragma once
// Throws bike and rider off as ragdolls on a hard knock. Sits on the bike's object beside its
// rigid body. A collision that changes the bike's velocity by more than impactThreshold (and,
// with IgnoreBottomCollision, touches it above its collider's centre) makes a loose copy of the
// bike and a ragdoll of the rider where the leaning body is, posed like the live rider and
// moving like the bike did before the knock (by the time the contact is reported the wall has
// already stopped the body: copies given that velocity would slump at its foot instead of
// being thrown); the real bike is hidden and its camera rig follows the ragdoll's hips.
// ReEnableBike undoes it: the copies go, the bike comes back where it vanished, upright and at
// rest, and the camera rig looks at the bike again.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik_Pro {

class CameraController;
class TorvikBikeControllerPro;

class RagdollActivator final : public engine::Component {
public:
    // ---- authored ----
    engine::Ref<TorvikBikeControllerPro> bikeController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<engine::GameObject> dummyBikePrefab;        // template with its own rigid bodies
    engine::Ref<engine::GameObject> characterRagdollPrefab;  // template with a humanoid animator
    engine::Ref<engine::Animator> characterAnimator;         // the live rider's
    float impactThreshold = 10.0f;  // m/s of velocity change that throws the rider
    bool IgnoreBottomCollision = true;
    engine::Event<> onRagdollActivated;
    engine::Event<> onBikeReEnabled;

    // ---- state ----
    engine::Ref<engine::Rigidbody> bikeRigidbody;
    bool isRagdollActivated = false;
    engine::Ref<engine::GameObject> bikeRagdollInstance;
    engine::Ref<engine::Transform> hipTransform;
    engine::Ref<engine::Collider> bikeCollider;

    engine::GameObject* characterRagdollInstance() const { return characterRagdollInstance_.get(); }

    // ---- operations ----
    // The crash, with the copies moving as the bike moves now.
    void ActivateRagdoll();
    void ForceActivateRagdoll();  // unless a crash is in force
    void ReEnableBike();          // nothing without a crash
    void ResetBike();
    // Camera hooks, listening to the two events from Start.
    void setCameraTargetToRagdoll();
    void resetCameratoBike();

    // The collision test alone: would this contact throw the rider now?
    bool IsCrash(const engine::Collision& collision) const;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Inspect(engine::Inspector& in) override;

private:
    // The crash proper: the copies get these velocities.
    void Crash(const engine::Vector3& linear, const engine::Vector3& angular);
    engine::Vector3 VelocityBeforeKnock(const engine::Collision& collision) const;
    engine::Transform* LeanFrame() const;
    // The transform the camera rig should follow on the ragdoll.
    engine::Transform* FindRagdollHips() const;
    // Hands the camera rig to the given transform (follow and look-at).
    void PointCameraRigAt(engine::Transform* target);

    engine::Ref<engine::GameObject> characterRagdollInstance_;
    mutable bool warnedNoBody_ = false;
};

}  // namespace Torvik_Pro
