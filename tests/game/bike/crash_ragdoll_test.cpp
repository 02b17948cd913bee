// The crash ragdoll: the collision test, what a crash leaves behind, the camera hand-off, the
// put-back, and templates that lack an animator or hips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_noise.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/camera_controller.h"
#include "game/bike/ragdoll_activator.h"
#include "game/bike/ragdoll_reference.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/rider/rider_model.h"
#include "scenes/rider/rider_ragdoll.h"

using namespace engine;
using namespace Torvik_Pro;

namespace {

int CountNamed(World& world, const std::string& name) {
    int n = 0;
    for (const auto& go : world.objects())
        if (!go->isTemplate() && !go->destroyRequested() && go->name() == name) ++n;
    return n;
}

// A bike body of 50 kg with its collider's centre 0.6 m above the road, a rider on its leaning
// body, a two-camera rig (the live one can shake) and the crash templates.
struct CrashFixture : ::testing::Test {
    World world;
    GameObject* bikeObject = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    TorvikBikeControllerPro* bike = nullptr;
    Transform* lean = nullptr;
    AudioSource* engineSound = nullptr;
    scenes::rider::RiderParts rider;
    CameraController* rig = nullptr;
    VirtualCamera* camera = nullptr;
    VirtualCamera* otherCamera = nullptr;  // not live: the crash retargets it all the same
    VirtualCameraNoise* shake = nullptr;
    Transform* followPoint = nullptr;
    Transform* lookPoint = nullptr;
    Transform* otherFollowPoint = nullptr;
    Transform* otherLookPoint = nullptr;
    GameObject* ragdollTemplate = nullptr;
    GameObject* wreckTemplate = nullptr;
    RagdollActivator* activator = nullptr;

    void SetUp() override {
        Log::SetEcho(false);  // the bare bike warns about its missing templates
        bikeObject = world.CreateGameObject("Torvik_ProCrashTest");
        bikeObject->transform()->setPosition({0, 0.3f, 0});
        body = bikeObject->AddComponent<Rigidbody>();
        body->setMass(50);
        body->setUseGravity(false);
        body->setConstraints(RigidbodyConstraints::FreezeRotation);
        capsule = bikeObject->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        capsule->setDirection(2);
        capsule->setCenter({0, 0.6f, 0});
        engineSound = bikeObject->AddComponent<AudioSource>();
        bike = bikeObject->AddComponent<TorvikBikeControllerPro>();
        bike->setEnabled(false);  // the crash is under test, not the riding
        Transform* rotator = world.CreateGameObject("Rotator", bikeObject->transform())->transform();
        lean = world.CreateGameObject("LeanTransform", rotator)->transform();
        bike->bikeReferences.Rotator = rotator;
        bike->bikeReferences.LeanTransform = lean;
        bike->bikeReferences.collider = capsule;
        bike->bikeReferences.BikeRb = body;
        bike->bikeAudio.engineSound = engineSound;
        bike->bikeAudio.minPitch = 0.7f;
        rider = scenes::rider::BuildRider(world, lean, bike);

        GameObject* rigObject = world.CreateGameObject("CameraRig", bikeObject->transform());
        followPoint = world.CreateGameObject("Follow", bikeObject->transform())->transform();
        lookPoint = world.CreateGameObject("Look", bikeObject->transform())->transform();
        camera = world.CreateGameObject("Cam", rigObject->transform())->AddComponent<VirtualCamera>();
        camera->setFollow(followPoint);
        camera->setLookAt(lookPoint);
        shake = camera->gameObject()->AddComponent<VirtualCameraNoise>();
        otherFollowPoint = world.CreateGameObject("OtherFollow", bikeObject->transform())->transform();
        otherLookPoint = world.CreateGameObject("OtherLook", bikeObject->transform())->transform();
        otherCamera = world.CreateGameObject("OtherCam", rigObject->transform())->AddComponent<VirtualCamera>();
        otherCamera->setFollow(otherFollowPoint);
        otherCamera->setLookAt(otherLookPoint);
        rig = rigObject->AddComponent<CameraController>();
        rig->bikeController = bike;
        rig->cameras = {camera, otherCamera};

        ragdollTemplate = scenes::rider::BuildRiderRagdollTemplate(world);
        wreckTemplate = scenes::rider::BuildDummyBikeTemplate(world);
        activator =
            scenes::rider::AddCrashRagdoll(bikeObject, bike, rig, rider, ragdollTemplate, wreckTemplate);
        world.Step(0.02f);  // everything starts
    }
    void TearDown() override { Log::SetEcho(true); }

    // A contact at `point` (world) with a total impulse of `impulse` N s.
    struct Hit {
        ContactPoint contact;
        Collision collision;
        Hit(const Vector3& point, float impulse) {
            contact.point = point;
            contact.normal = {0, 0, -1};
            collision.impulse = {0, 0, -impulse};
            collision.SetContacts({&contact, 1});
        }
    };
    Vector3 Above() const { return bikeObject->transform()->TransformPoint({0, 0.85f, 0.9f}); }
    Vector3 Below() const { return bikeObject->transform()->TransformPoint({0, 0.05f, 0.2f}); }
};

TEST_F(CrashFixture, AKnockThrowsTheRiderOnlyAboveTheThresholdAndAboveTheCentre) {
    struct Case {
        const char* what;
        float impulse;  // N s on a 50 kg bike
        bool above;     // contact above the collider's centre in the leaning body's frame
        bool ignoreBottom;
        bool crash;
    };
    const Case cases[] = {
        {"exactly 10 m/s", 500, true, true, false},
        {"just over", 501, true, true, true},
        {"soft", 100, true, true, false},
        {"hard landing from below", 5000, false, true, false},
        {"hard landing, bottom rule off", 5000, false, false, true},
        {"soft landing, bottom rule off", 400, false, false, false},
    };
    for (const Case& c : cases) {
        activator->IgnoreBottomCollision = c.ignoreBottom;
        Hit hit(c.above ? Above() : Below(), c.impulse);
        activator->OnCollisionEnter(hit.collision);
        EXPECT_EQ(activator->isRagdollActivated, c.crash) << c.what;
        EXPECT_EQ(bikeObject->activeSelf(), !c.crash) << c.what;
        activator->ResetBike();
        world.Step(0.02f);
    }

    // Exactly at the centre's height is not above it; a report without contacts is ignored.
    activator->IgnoreBottomCollision = true;
    Hit level(bikeObject->transform()->TransformPoint({0, 0.6f, 0.9f}), 5000);
    activator->OnCollisionEnter(level.collision);
    EXPECT_FALSE(activator->isRagdollActivated);
    Collision empty;
    empty.impulse = {0, 0, -5000};
    activator->OnCollisionEnter(empty);
    EXPECT_FALSE(activator->isRagdollActivated);

    // The height is measured in the leaning body's frame: leaned over on its side, a contact
    // at the world height of the centre but beside the bike, on the raised side, counts.
    lean->setLocalRotation(Quaternion::Euler(0, 0, 80));
    Hit side(lean->TransformPoint({0, 0.9f, 0.3f}), 5000);
    activator->OnCollisionEnter(side.collision);
    EXPECT_TRUE(activator->isRagdollActivated);
}

TEST_F(CrashFixture, ASecondContactInTheCrashFrameIsIgnored) {
    Hit hit(Above(), 2000);
    activator->OnCollisionEnter(hit.collision);
    activator->OnCollisionEnter(hit.collision);
    activator->ForceActivateRagdoll();
    EXPECT_EQ(CountNamed(world, "RiderRagdoll(Clone)"), 1);
    EXPECT_EQ(CountNamed(world, "DummyBike(Clone)"), 1);
}

TEST_F(CrashFixture, TheCopiesTakeThePlaceTheRidersPoseAndTheBikesVelocities) {
    lean->setLocalRotation(Quaternion::Euler(0, 0, 25));
    bikeObject->transform()->setPosition({2, 0.3f, 5});
    for (int i = 0; i < 10; ++i) world.Step(0.02f);  // the rider's rig poses him
    body->setVelocity({3, 0, 12});
    body->setAngularVelocity({0, 1.5f, 0});
    const Vector3 linear = body->velocity();
    const Vector3 angular = body->angularVelocity();

    rig->UpdateShake(70);  // a fast bike: the live camera shakes
    ASSERT_GT(shake->amplitudeGain, 0);

    int raised = 0;
    activator->onRagdollActivated.AddListener([&] { ++raised; });
    activator->ForceActivateRagdoll();

    EXPECT_FALSE(bikeObject->activeSelf());
    EXPECT_FALSE(rider.root->activeInHierarchy());
    EXPECT_EQ(raised, 1);
    GameObject* ragdoll = activator->characterRagdollInstance();
    GameObject* wreck = activator->bikeRagdollInstance.get();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_NE(wreck, nullptr);
    for (GameObject* copy : {ragdoll, wreck}) {
        EXPECT_NEAR(Vector3::Distance(copy->transform()->position(), lean->position()), 0, 1e-5f);
        EXPECT_EQ(copy->transform()->rotation(), lean->rotation());
        std::vector<Rigidbody*> bodies;
        copy->GetComponentsInChildren(bodies, true);
        EXPECT_EQ(bodies.size(), copy == ragdoll ? 15u : 1u);
        for (Rigidbody* b : bodies) {
            EXPECT_EQ(b->velocity(), linear) << b->gameObject()->name();
            EXPECT_EQ(b->angularVelocity(), angular) << b->gameObject()->name();
        }
    }
    // Bone by bone, the ragdoll starts in the live rider's pose.
    const Animator* copyAnimator = ragdoll->GetComponent<Animator>();
    int matched = 0;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBodyBones>(i);
        const Transform* live = rider.animator->GetBoneTransform(bone);
        const Transform* copied = copyAnimator->GetBoneTransform(bone);
        if (!live || !copied) continue;
        EXPECT_NEAR(Quaternion::Angle(live->rotation(), copied->rotation()), 0, 0.05f) << HumanBoneName(bone);
        ++matched;
    }
    EXPECT_EQ(matched, 19);
    // The RagdollReference of the copy names the copy's own fifteen bodies.
    const auto* reference = ragdoll->GetComponent<RagdollReference>();
    ASSERT_NE(reference, nullptr);
    for (int i = 0; i < RagdollReference::kBodyCount; ++i) {
        ASSERT_NE(reference->body(i), nullptr) << i;
        EXPECT_TRUE(reference->body(i)->transform()->IsChildOf(ragdoll->transform())) << i;
    }

    // Every camera of the rig follows and looks at the ragdoll's hips, and the shake stops.
    Transform* hips = copyAnimator->GetBoneTransform(HumanBodyBones::Hips);
    EXPECT_EQ(activator->hipTransform.get(), hips);
    for (const VirtualCamera* cam : {camera, otherCamera}) {
        EXPECT_EQ(cam->follow(), hips) << cam->gameObject()->name();
        EXPECT_EQ(cam->lookAt(), hips) << cam->gameObject()->name();
    }
    EXPECT_FALSE(rig->isShaking);
    EXPECT_EQ(shake->amplitudeGain, 0);
    EXPECT_EQ(shake->frequencyGain, 0);

    // The copies fly on with those velocities while the bike stays hidden.
    Transform* ragdollHips = ragdoll->GetComponent<RagdollReference>()->hips->transform();
    const Vector3 before = ragdollHips->position();
    world.Step(0.02f);
    EXPECT_NEAR(ragdollHips->position().z - before.z, 12 * 0.02f, 0.05f);
    EXPECT_FALSE(bikeObject->activeSelf());
}

TEST_F(CrashFixture, PuttingTheBikeBackLeavesItWhereItVanishedUprightAndAtRest) {
    int reEnabled = 0;
    activator->onBikeReEnabled.AddListener([&] { ++reEnabled; });
    activator->ResetBike();  // nothing to undo
    EXPECT_EQ(reEnabled, 0);
    EXPECT_TRUE(bikeObject->activeSelf());

    lean->setLocalRotation(Quaternion::Euler(0, 0, -30));
    body->setVelocity({0, 0, 15});
    body->setAngularVelocity({0, 2, 0});
    bike->canAccelerate = false;
    engineSound->setPitch(1.8f);
    activator->ForceActivateRagdoll();
    const Vector3 vanishedAt = bikeObject->transform()->position();
    for (int i = 0; i < 30; ++i) world.Step(0.02f);  // the copies travel on
    GameObject* ragdoll = activator->characterRagdollInstance();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_GT(Vector3::Distance(ragdoll->GetComponent<RagdollReference>()->hips->transform()->position(), vanishedAt),
              1.0f);

    GameObject* wreck = activator->bikeRagdollInstance.get();
    activator->ResetBike();
    // The copies are gone from the physics at once, though destroyed only at the frame's end:
    // a step before then must not knock the bike that comes back where they may lie.
    EXPECT_FALSE(ragdoll->activeInHierarchy());
    EXPECT_FALSE(wreck->activeInHierarchy());
    EXPECT_TRUE(bikeObject->activeSelf());
    EXPECT_FALSE(activator->isRagdollActivated);
    EXPECT_EQ(reEnabled, 1);
    EXPECT_NEAR(Vector3::Distance(bikeObject->transform()->position(), vanishedAt), 0, 1e-5f);
    EXPECT_EQ(lean->localRotation(), Quaternion::identity());
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    EXPECT_TRUE(bike->canAccelerate);
    EXPECT_FLOAT_EQ(engineSound->pitch(), 0.7f);
    EXPECT_EQ(camera->follow(), followPoint);
    EXPECT_EQ(camera->lookAt(), lookPoint);
    EXPECT_EQ(otherCamera->follow(), otherFollowPoint);
    EXPECT_EQ(otherCamera->lookAt(), otherLookPoint);

    world.Step(0.02f);
    EXPECT_EQ(activator->characterRagdollInstance(), nullptr);
    EXPECT_EQ(activator->bikeRagdollInstance.get(), nullptr);
    EXPECT_EQ(CountNamed(world, "RiderRagdoll(Clone)"), 0);
    EXPECT_NEAR(Vector3::Distance(bikeObject->transform()->position(), vanishedAt), 0, 1e-3f);

    activator->ReEnableBike();  // riding again: nothing happens
    EXPECT_EQ(reEnabled, 1);
}

TEST_F(CrashFixture, ARagdollWithoutAnimatorOrHipsStillGivesTheCameraTheRagdoll) {
    struct Case {
        const char* what;
        bool animator;
    };
    for (const Case c : {Case{"no animator", false}, Case{"an animator without hips", true}}) {
        GameObject* bare = world.CreateTemplate("BareRagdoll");
        world.CreateGameObject("Torso", bare->transform())->AddComponent<Rigidbody>();
        if (c.animator) bare->AddComponent<Animator>();
        activator->characterRagdollPrefab = bare;
        LogCapture log;
        activator->ForceActivateRagdoll();
        GameObject* ragdoll = activator->characterRagdollInstance();
        ASSERT_NE(ragdoll, nullptr) << c.what;
        EXPECT_EQ(activator->hipTransform.get(), ragdoll->transform()) << c.what;
        EXPECT_EQ(camera->follow(), ragdoll->transform()) << c.what;
        EXPECT_TRUE(log.Contains("has no animator with hips", LogLevel::Warning)) << c.what;
        activator->ReEnableBike();
        world.Step(0.02f);
    }
    // No templates at all: the bike still vanishes and comes back; the camera keeps its targets.
    activator->characterRagdollPrefab = nullptr;
    activator->dummyBikePrefab = nullptr;
    activator->ForceActivateRagdoll();
    EXPECT_FALSE(bikeObject->activeSelf());
    EXPECT_EQ(camera->follow(), followPoint);
    activator->ReEnableBike();
    EXPECT_TRUE(bikeObject->activeSelf());
}

// Real contacts from the physics step: a bike running into a wall crashes once; one dropped
// hard onto the road does not, unless the bottom rule is off.
TEST_F(CrashFixture, RidingIntoAWallCrashesButAHardLandingDoesNot) {
    GameObject* road = world.CreateGameObject("Road");
    road->transform()->setPosition({0, -0.5f, 0});
    road->AddComponent<BoxCollider>()->setSize({40, 1, 40});
    bikeObject->transform()->setPosition({0, 6, 0});
    body->setVelocity({0, -25, 0});
    bool crashed = false;
    for (int i = 0; i < 60 && !crashed; ++i) {
        world.Step(0.02f);
        crashed = activator->isRagdollActivated;
    }
    EXPECT_FALSE(crashed) << "landed from below";
    EXPECT_LT(bikeObject->transform()->position().y, 1.0f);

    activator->IgnoreBottomCollision = false;
    bikeObject->transform()->setPosition({0, 6, 0});
    body->setVelocity({0, -25, 0});
    for (int i = 0; i < 60 && !activator->isRagdollActivated; ++i) world.Step(0.02f);
    EXPECT_TRUE(activator->isRagdollActivated) << "landing with the bottom rule off";
    activator->ReEnableBike();
    world.Step(0.02f);

    // A wall ahead whose face leans over the road: the bike's nose meets it above the centre
    // of its collider. (Head-on against an upright face the contact lies level with the centre,
    // which the bottom rule does not count as above it.)
    activator->IgnoreBottomCollision = true;
    GameObject* wall = world.CreateGameObject("Wall");
    wall->transform()->SetPositionAndRotation({0, 1.5f, 4.3f}, Quaternion::Euler(-20, 0, 0));
    wall->AddComponent<BoxCollider>()->setSize({6, 3, 0.6f});
    bikeObject->transform()->setPosition({0, 0.3f, 0});
    body->setVelocity({0, 0, 20});
    for (int i = 0; i < 60 && !activator->isRagdollActivated; ++i) world.Step(0.02f);
    EXPECT_TRUE(activator->isRagdollActivated) << "into the wall";
    // The wall has all but stopped the body by the time the contact is reported; the copies
    // fly on at the speed the bike hit with, so the rider is thrown rather than slumping.
    EXPECT_LT(body->velocity().z, 5.0f);
    for (GameObject* copy : {activator->characterRagdollInstance(), activator->bikeRagdollInstance.get()}) {
        ASSERT_NE(copy, nullptr);
        std::vector<Rigidbody*> bodies;
        copy->GetComponentsInChildren(bodies, true);
        ASSERT_FALSE(bodies.empty());
        for (const Rigidbody* b : bodies) EXPECT_NEAR(b->velocity().z, 20.0f, 1.0f) << b->gameObject()->name();
    }
    world.Step(0.02f);
    EXPECT_EQ(CountNamed(world, "RiderRagdoll(Clone)"), 1);
    EXPECT_EQ(CountNamed(world, "DummyBike(Clone)"), 1);
}

}  // namespace
