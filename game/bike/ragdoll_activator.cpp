#include "game/bike/ragdoll_activator.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/camera_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"

namespace Torvik_Pro {

using engine::GameObject;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;

void RagdollActivator::Start() {
    bikeRigidbody = GetComponent<Rigidbody>();
    // Without a controller bikeCollider is not set here, and IsCrash then looks for a collider on
    // this object.
    if (TorvikBikeControllerPro* bike = bikeController.get()) bikeCollider = bike->bikeReferences.collider.get();
    if (!bikeRigidbody)
        engine::Log::Warning("RagdollActivator on '" + gameObject()->name() +
                             "' has no rigid body beside it; collisions cannot throw the rider");
    onRagdollActivated.AddListener(this, &RagdollActivator::setCameraTargetToRagdoll);
    onBikeReEnabled.AddListener(this, &RagdollActivator::resetCameratoBike);
}

// The leaning body is preferred because it carries the visible tilt; this object's own transform
// stands in when no lean transform is set.
Transform* RagdollActivator::LeanFrame() const {
    if (const TorvikBikeControllerPro* bike = bikeController.get())
        if (Transform* lean = bike->bikeReferences.LeanTransform.get()) return lean;
    return transform();
}

// ---- collision test --------------------------------------------------------------------------

bool RagdollActivator::IsCrash(const engine::Collision& collision) const {
    // The count is checked before GetContact(0) is asked for. While a crash is in force, further
    // knocks are ignored.
    if (isRagdollActivated || collision.contactCount() == 0) return false;
    // Only the first contact decides where the bike was touched, however many there are.
    const engine::ContactPoint contact = collision.GetContact(0);
    if (IgnoreBottomCollision) {
        const Transform* frame = LeanFrame();
        const engine::Collider* shape = bikeCollider ? bikeCollider.get() : GetComponent<engine::Collider>();
        const Vector3 centre = shape ? shape->bounds().center : frame->position();
        // Both points are compared in the leaning body's own space, so "above" tilts with the bike
        // instead of meaning world up. A contact exactly level with the centre counts as a bottom
        // hit.
        if (frame->InverseTransformPoint(contact.point).y <= frame->InverseTransformPoint(centre).y) return false;
    }
    const Rigidbody* body = bikeRigidbody.get();
    // Written as a negated comparison so that a NaN mass is turned away along with zero and
    // negative ones.
    if (!body || !(body->mass() > 0)) {
        if (!warnedNoBody_)
            engine::Log::Warning("RagdollActivator on '" + gameObject()->name() +
                                 "' cannot weigh a collision without the bike's rigid body");
        warnedNoBody_ = true;
        return false;
    }
    // Impulse over mass is the change in velocity, so heavy and light bikes share one threshold.
    // With a mass of 200 and the default of 10, an impulse of 2000 gives exactly 10 and does not
    // throw the rider; 2100 gives 10.5 and does.
    return collision.impulse.magnitude() / body->mass() > impactThreshold;
}

void RagdollActivator::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsCrash(collision)) return;
    Crash(VelocityBeforeKnock(collision), bikeRigidbody->angularVelocity());
}

// The contact carries the two bodies' relative velocity from before the step: against a wall
// (static, or kinematic and so unmoved by the knock) that is the bike's own speed into it, exact
// whatever friction did. A loose body was itself pushed by the knock; its velocity before is
// its velocity now less the knock's impulse on it.
Vector3 RagdollActivator::VelocityBeforeKnock(const engine::Collision& collision) const {
    Vector3 other;
    if (const Rigidbody* them = collision.rigidbody) {
        other = them->velocity();
        if (!them->isKinematic() && them->mass() > 0) other += collision.impulse / them->mass();
    }
    return other - collision.relativeVelocity;
}

// ---- crash -----------------------------------------------------------------------------------

namespace {
// Each body gets the same linear and angular velocity, wherever it sits in the copy. A null root,
// from a template that was not set, is passed over.
void GiveVelocities(GameObject* root, const Vector3& linear, const Vector3& angular) {
    if (!root) return;
    std::vector<Rigidbody*> bodies;
    root->GetComponentsInChildren(bodies, true);
    for (Rigidbody* b : bodies) {
        b->setVelocity(linear);
        b->setAngularVelocity(angular);
    }
}

engine::Animator* AnimatorOf(GameObject* root) {
    return root ? root->GetComponentInChildren<engine::Animator>(true) : nullptr;
}
}  // namespace

void RagdollActivator::ActivateRagdoll() {
    Vector3 linear, angular;
    if (const Rigidbody* body = bikeRigidbody.get()) {
        linear = body->velocity();
        angular = body->angularVelocity();
    }
    Crash(linear, angular);
}

void RagdollActivator::Crash(const Vector3& linear, const Vector3& angular) {
    isRagdollActivated = true;
    engine::World& w = world();

    const Transform* lean = LeanFrame();
    const Vector3 at = lean->position();
    const engine::Quaternion facing = lean->rotation();
    bikeRagdollInstance = dummyBikePrefab ? w.Instantiate(dummyBikePrefab.get(), at, facing) : nullptr;
    characterRagdollInstance_ =
        characterRagdollPrefab ? w.Instantiate(characterRagdollPrefab.get(), at, facing) : nullptr;
    // Joints take their rest pose when they enter the physics world. Let the copies enter now,
    // in the template's pose, so the joint limits keep meaning what the template says once
    // the ragdoll is bent into the rider's pose below.
    if (bikeRagdollInstance || characterRagdollInstance_) w.GetSystem<engine::PhysicsWorld>().SyncTransforms();

    // The ragdoll starts in the rider's pose, bone by bone in the humanoid order.
    const engine::Animator* live = characterAnimator.get();
    const engine::Animator* copy = AnimatorOf(characterRagdollInstance_.get());
    if (live && copy) {
        for (int i = 0; i < engine::kHumanBoneCount; ++i) {
            const auto bone = static_cast<engine::HumanBodyBones>(i);
            const Transform* from = live->GetBoneTransform(bone);
            Transform* to = copy->GetBoneTransform(bone);
            if (from && to) to->setRotation(from->rotation());
        }
    }

    GiveVelocities(bikeRagdollInstance.get(), linear, angular);
    GiveVelocities(characterRagdollInstance_.get(), linear, angular);

    gameObject()->SetActive(false);
    onRagdollActivated.Invoke();
}

void RagdollActivator::ForceActivateRagdoll() {
    if (!isRagdollActivated) ActivateRagdoll();
}

// ---- put back --------------------------------------------------------------------------------

void RagdollActivator::ReEnableBike() {
    if (!isRagdollActivated) return;
    engine::World& w = world();
    // Switched off first: a destroy takes effect at the end of the frame, and a physics step
    // before then would knock the bike that comes back where the copies lie.
    for (GameObject* copy : {bikeRagdollInstance.get(), characterRagdollInstance_.get()}) {
        if (!copy) continue;
        copy->SetActive(false);
        w.Destroy(copy);
    }

    gameObject()->SetActive(true);
    if (TorvikBikeControllerPro* bike = bikeController.get()) {
        bike->canAccelerate = true;
        if (engine::AudioSource* engineSound = bike->bikeAudio.engineSound.get())
            engineSound->setPitch(bike->bikeAudio.minPitch);
        if (Transform* lean = bike->bikeReferences.LeanTransform.get())
            lean->setLocalRotation(engine::Quaternion::identity());
    }
    if (Rigidbody* body = bikeRigidbody.get()) {
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
    isRagdollActivated = false;
    onBikeReEnabled.Invoke();
}

void RagdollActivator::ResetBike() {
    if (isRagdollActivated) ReEnableBike();
}

// ---- camera hooks ----------------------------------------------------------------------------

Transform* RagdollActivator::FindRagdollHips() const {
    GameObject* ragdoll = characterRagdollInstance_.get();
    if (!ragdoll) return nullptr;
    if (const engine::Animator* a = AnimatorOf(ragdoll))
        if (Transform* hips = a->GetBoneTransform(engine::HumanBodyBones::Hips)) return hips;
    // A template without a humanoid animator or hips still gives the camera something that
    // moves with the ragdoll rather than nothing to follow.
    engine::Log::Warning("RagdollActivator on '" + gameObject()->name() + "': the rider ragdoll '" + ragdoll->name() +
                         "' has no animator with hips; the camera follows the ragdoll's root");
    return ragdoll->transform();
}

void RagdollActivator::setCameraTargetToRagdoll() {
    // Stored even when null, which drops the hips of an earlier ragdoll. The camera rig then keeps
    // its present targets.
    hipTransform = FindRagdollHips();
    if (Transform* hips = hipTransform.get()) PointCameraRigAt(hips);
}

void RagdollActivator::PointCameraRigAt(Transform* target) {
    if (CameraController* rig = cameraController.get()) rig->SetCameratarget(target, target);
}

void RagdollActivator::resetCameratoBike() {
    if (CameraController* rig = cameraController.get()) rig->resetCameratarget();
}

void RagdollActivator::Inspect(engine::Inspector& in) {
    in.Field("bikeController", bikeController, engine::Required);
    in.Field("cameraController", cameraController, engine::Required);
    in.Field("dummyBikePrefab", dummyBikePrefab, engine::Required);
    in.Field("characterRagdollPrefab", characterRagdollPrefab, engine::Required);
    in.Field("characterAnimator", characterAnimator, engine::Required);
    in.Field("impactThreshold", impactThreshold);
    in.Field("IgnoreBottomCollision", IgnoreBottomCollision);
    in.Field("isRagdollActivated", isRagdollActivated);
    in.Field("bikeRagdollInstance", bikeRagdollInstance);
    in.Field("characterRagdollInstance", characterRagdollInstance_);
    in.Field("hipTransform", hipTransform);
}

}  // namespace Torvik_Pro
