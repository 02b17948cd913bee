/*
 * Builds a rideable bike in a world out of primitive shapes and hands back its main components.
 * BuildBike creates the rigid body and the controller first, then the chain of pivots the
 * controller poses, the visible parts hung on them, and last the sound, input and optional
 * cameras, filling in the controller's references along the way. The pivot positions, the wheel
 * geometry and the probe layer mask must agree with one another, because the controller works from
 * all of them.
 */
#include "scenes/bike_test/bike_builder.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/input/key_code.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_noise.h"
#include "engine/physics/collider.h"
#include "engine/physics/fall_recovery.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/camera_controller.h"
#include "game/bike/skidmark_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/common/scene_object.h"

namespace scenes::bike_test {

namespace {

using namespace engine;
using D = BikeDimensions;
using Torvik_Pro::TorvikBikeControllerPro;

// One set of materials shared by the parts of a bike. Only the paint is chosen per bike; the rest
// are fixed colours.
struct Palette {
    explicit Palette(const Color& body) : paint(Material::Lit(body, "BikePaint")) {}
    MaterialPtr paint;
    MaterialPtr frame = Material::Lit(Color(0.22f, 0.23f, 0.25f, 1), "BikeFrame");
    MaterialPtr chrome = Material::Lit(Color(0.75f, 0.76f, 0.78f, 1), "BikeChrome");
    MaterialPtr seat = Material::Lit(Color(0.08f, 0.08f, 0.09f, 1), "BikeSeat");
    MaterialPtr tyre = Material::Lit(Color(0.05f, 0.05f, 0.05f, 1), "BikeTyre");
    MaterialPtr rim = Material::Lit(Color(0.85f, 0.65f, 0.15f, 1), "BikeRim");
    MaterialPtr lamp = Material::Unlit(Color(1.0f, 0.95f, 0.7f, 1), "BikeLamp");
};

// Every part of the bike is on the bike's layer, so its own wheel probes never find it.
kit::ObjectMaker Part(World& world, const char* name, Transform* parent, const Vector3& localPos,
                      const Quaternion& localRot = Quaternion::identity()) {
    return kit::Make(world, name, parent).Layer(kBikeLayer).At(localPos, localRot);
}

// An empty node that serves as a joint or mounting point. Callers keep the transform to hang
// children on it and to wire it into the controller.
Transform* Pivot(World& world, const char* name, Transform* parent, const Vector3& localPos,
                 const Quaternion& localRot = Quaternion::identity()) {
    return Part(world, name, parent, localPos, localRot).transform();
}

// A wheel visual: tyre and rim about the local x axle, with two spokes so the spin shows.
void WheelModel(World& world, Transform* wheel, float width, const Palette& p) {
    const Quaternion axle = Quaternion::Euler(0, 0, 90);  // the cylinder's y onto x
    Part(world, "Tyre", wheel, {}, axle).Mesh(MakeCylinderMesh(D::kWheelRadius, width, 28), p.tyre);
    // The rim is 1 cm wider than the tyre, so it stands 5 mm proud on each side and its flat faces
    // do not flicker against the tyre's. The hub stands 3 cm proud for the same reason.
    Part(world, "Rim", wheel, {}, axle).Mesh(MakeCylinderMesh(D::kWheelRadius * 0.72f, width + 0.01f, 24), p.rim);
    Part(world, "Hub", wheel, {}, axle).Mesh(MakeCylinderMesh(0.06f, width + 0.06f, 12), p.chrome);
    const Vector3 spoke{0.03f, D::kWheelRadius * 1.4f, 0.04f};
    Part(world, "Spoke", wheel, {}).Box(spoke, p.frame);
    Part(world, "Spoke", wheel, {}, Quaternion::Euler(90, 0, 0)).Box(spoke, p.frame);
}

GameObject* SkidmarksTemplate(World& world) {
    GameObject* t = world.CreateTemplate("Skidmarks");
    auto* marks = t->AddComponent<Torvik_Pro::SkidmarkController>();
    // White leaves the tint and opacity to the colours stored in the mesh's vertices.
    auto material = Material::Transparent(Color(1, 1, 1, 1), "Skidmarks");
    material->vertexColors = true;
    material->unlit = true;
    material->doubleSided = true;
    marks->SkidmarkMaterial = material;
    return t;
}

GameObject* TyreSmokeTemplate(World& world) {
    GameObject* t = world.CreateTemplate("TyreSmoke");
    auto* ps = t->AddComponent<ParticleSystem>();
    // In world space the puffs stay where the tyre left them; in local space the whole cloud would
    // be dragged along with the bike.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startLifetime = ParticleRange(0.8f, 1.4f);
    ps->main.startSpeed = ParticleRange(0.4f, 1.2f);
    ps->main.startSize = ParticleRange(0.3f, 0.6f);
    ps->main.startColor = Color(0.85f, 0.85f, 0.85f, 0.55f);
    ps->main.gravityModifier = -0.05f;  // warm smoke drifts up a little
    // Above what the settings can reach: 40 particles a second living at most 1.4 s gives about 56
    // alive at once, so the cap never cuts the emission short.
    ps->main.maxParticles = 200;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 40;
    ps->shape.angle = 35;
    ps->shape.radius = 0.1f;
    ps->sizeOverLifetime.enabled = true;
    // Each puff grows to 2.5 times its start size, so the largest ends at 0.6 * 2.5 = 1.5 m
    // across, while the gradient below fades it out to hide its end.
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 2.5f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoColor(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    return t;
}

// A chase camera and a close one over the rider's shoulders; the rig detaches from the bike
// when it is created.
Torvik_Pro::CameraController* CameraRig(World& world, GameObject* bike, TorvikBikeControllerPro* controller,
                                        Transform* follow) {
    GameObject* rigObject = world.CreateGameObject("CameraController", bike->transform());
    auto* rig = rigObject->AddComponent<Torvik_Pro::CameraController>();
    rig->bikeController = controller;
    struct View {
        const char* name;
        Vector3 offset;
        Vector3 damping;
        Vector3 aim;  // look-at point in the heading frame
    };
    // The close camera aims 7 m ahead to keep the road in view. It drops 1.25 m over 9.6 m, about
    // 7 degrees down; with the chase camera's 1.5 m it would be 1.25 m over 4.1 m, about 17
    // degrees.
    const View views[] = {{"ChaseCam", {0, 1.9f, -5.2f}, {0.25f, 0.3f, 0.15f}, {0, 0.9f, 1.5f}},
                          {"CloseCam", {0, 2.15f, -2.6f}, {0.08f, 0.12f, 0.06f}, {0, 0.9f, 7}}};
    for (const View& v : views) {
        GameObject* camObject = world.CreateGameObject(v.name, rigObject->transform());
        auto* cam = camObject->AddComponent<VirtualCamera>();
        cam->followOffset = v.offset;
        cam->followDamping = v.damping;
        cam->lookAtOffset = v.aim;
        cam->binding = FollowBinding::LockToTargetWithWorldUp;
        // The caller passes the Rotator, because the body itself never turns: a camera tied to the
        // root would keep the spawn heading. The wheelie and lean pivots are below the Rotator, so
        // neither tips the camera.
        cam->setFollow(follow);
        cam->setLookAt(follow);
        auto* noise = camObject->AddComponent<VirtualCameraNoise>();
        // Zero gains keep the camera steady until something raises them.
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
        rig->cameras.push_back(cam);
    }
    return rig;
}

}  // namespace

void NameBikeLayer(World& world) { world.GetSystem<PhysicsWorld>().SetLayerName(kBikeLayer, kBikeLayerName); }

// Both clips and o.model may be null. A model takes precedence over the name and paint in the
// options and over the controller's default top speed, acceleration and gears. Without a camera
// rig, h.cameraRig keeps its default value.
BikeHandles BuildBike(World& world, const BikeBuildOptions& o, const BikeClips* clips) {
    // Built as one piece: every component's creation sees its references already wired.
    SceneBuildScope build(world);
    NameBikeLayer(world);
    const Palette p(o.model ? o.model->paint : o.paint);
    BikeHandles h;

    GameObject* root = kit::Make(world, o.model ? std::string(o.model->name) : o.name, o.parent)
                           .Tag("Vehicle")
                           .Layer(kBikeLayer)
                           .At(o.position, Quaternion::Euler(0, o.yawDegrees, 0));
    h.root = root;

    auto* rb = root->AddComponent<Rigidbody>();
    rb->setMass(D::kMass);
    // The controller applies its own rolling resistance and braking, so engine drag would slow the
    // bike a second time and lower the speed it can reach.
    rb->setDrag(0);
    rb->setAngularDrag(0.05f);
    rb->setConstraints(RigidbodyConstraints::FreezeRotation);  // the controller turns the Rotator instead
    // The body moves in physics steps but is drawn every frame; without interpolation the bike
    // would judder against the cameras that follow it.
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    rb->setCenterOfMass({0, 0.55f, 0});
    h.body = rb;

    auto* bike = root->AddComponent<TorvikBikeControllerPro>();
    h.controller = bike;
    TorvikBikeControllerPro::BikeReferences& refs = bike->bikeReferences;

    // ---- heading frame and pivots ----
    Transform* rotator = Pivot(world, "Rotator", root->transform(), {});
    // The wheelie pivot sits on the ground line under the rear axle, so pitching it lifts the
    // front while the rear contact stays put. The lean pivot undoes the offset, which puts its
    // origin back at the Rotator's at rest: positions below it are measured from the ground point
    // midway between the wheels.
    Transform* wheelie = Pivot(world, "WheelieTransform", rotator, {0, 0, -D::kHalfWheelbase});
    Transform* lean = Pivot(world, "LeanTransform", wheelie, {0, 0, D::kHalfWheelbase});

    // ---- collider: along the body line, clear of the ground at rest; it pitches with a wheelie
    // and leans with the bike, as the body it stands for does ----
    GameObject* colliderObject =
        Part(world, "BikeCollider", lean, {0, D::kColliderHeight, 0}, Quaternion::Euler(-D::kColliderPitch, 0, 0))
            .CapsuleCollider(D::kColliderRadius, D::kColliderLength, 2);
    auto* capsule = colliderObject->GetComponent<CapsuleCollider>();

    // ---- model ----
    Transform* model = Pivot(world, "BikeModel", lean, {});
    GameObject* body = Part(world, "BodyMesh", model, {0, 0.8f, 0.2f}, Quaternion::Euler(-6, 0, 0))
                           .Box({0.34f, 0.24f, 0.5f}, p.paint);  // the tank
    Part(world, "Frame", model, {0, 0.6f, 0.05f}, Quaternion::Euler(-14, 0, 0)).Box({0.1f, 0.1f, 1.05f}, p.frame);
    Part(world, "Engine", model, {0, 0.42f, 0.05f}).Box({0.3f, 0.3f, 0.38f}, p.frame);
    Part(world, "Seat", model, {0, 0.78f, -0.33f}).Box({0.28f, 0.09f, 0.6f}, p.seat);
    Part(world, "Tail", model, {0, 0.78f, -0.72f}, Quaternion::Euler(-12, 0, 0)).Box({0.22f, 0.14f, 0.3f}, p.paint);
    Part(world, "Swingarm", model, {0.1f, 0.3f, -0.36f}, Quaternion::Euler(5, 0, 0))
        .Box({0.08f, 0.06f, 0.72f}, p.chrome);
    Part(world, "Exhaust", model, {-0.18f, 0.36f, -0.45f}, Quaternion::Euler(80, 0, 0))
        .Mesh(MakeCylinderMesh(0.05f, 0.7f, 12), p.chrome);

    // ---- steering: a raked head, the fork and handlebar, the front wheel at the fork's foot ----
    const float rake = D::kRake * Mathf::Deg2Rad;
    // The head is found by walking up the raked fork from the front axle, so that the fork's foot
    // lands at mount height, half a wheelbase ahead, mirroring the rear mount. For example, a 1 m
    // fork raked 15 degrees puts the head 0.97 m above and 0.26 m behind the axle.
    const Vector3 head{0, D::kMountHeight + D::kForkLength * std::cos(rake),
                       D::kHalfWheelbase - D::kForkLength * std::sin(rake)};
    // The rake lives on the parent and the handlebar's yaw on the child, so steering turns about
    // the tilted fork axis and setting the yaw cannot wipe out the rake.
    Transform* steeringParent = Pivot(world, "BikeSteeringParent", lean, head, Quaternion::Euler(-D::kRake, 0, 0));
    Transform* steering = Pivot(world, "BikeSteering", steeringParent, {});
    Transform* steeringMeshes = Pivot(world, "SteeringMeshes", steering, {});
    for (float side : {-0.1f, 0.1f})
        Part(world, "Fork", steeringMeshes, {side, -D::kForkLength * 0.5f, 0})
            .Mesh(MakeCylinderMesh(0.028f, D::kForkLength, 10), p.chrome);
    Part(world, "Handlebar", steeringMeshes, {0, 0.1f, -0.04f}, Quaternion::Euler(0, 0, 90))
        .Mesh(MakeCylinderMesh(0.022f, 0.72f, 10), p.chrome);
    Part(world, "Headlight", steeringMeshes, {0, -0.02f, 0.12f}).Mesh(MakeSphereMesh(0.09f, 12, 8), p.lamp);
    Transform* frontParent = Pivot(world, "FrontWheelParent", steering, {0, -D::kForkLength, 0});
    // The wheel has a node of its own because the controller moves and spins it, while its parent
    // has to stay at the fork's foot as the origin of the ground probe.
    Transform* frontWheel = Pivot(world, "FrontWheel", frontParent, {});
    WheelModel(world, frontWheel, D::kFrontTyreWidth, p);

    // Hung on the lean pivot directly, so the rear wheel leans and pitches with the bike but does
    // not steer.
    Transform* rearParent = Pivot(world, "RearWheelParent", lean, {0, D::kMountHeight, -D::kHalfWheelbase});
    Transform* rearWheel = Pivot(world, "RearWheel", rearParent, {});
    WheelModel(world, rearWheel, D::kRearTyreWidth, p);

    refs.Rotator = rotator;
    refs.WheelieTransform = wheelie;
    refs.LeanTransform = lean;
    refs.FrontWheelParent = frontParent;
    refs.RearWheelParent = rearParent;
    refs.FrontWheel = frontWheel;
    refs.RearWheel = rearWheel;
    refs.BikeSteering = steering;
    refs.BikeSteeringParent = steeringParent;
    refs.SteeringMeshes = steeringMeshes;
    refs.BikeModel = model;
    refs.BodyMesh = body->transform();
    refs.BikeRb = rb;
    refs.collider = capsule;
    if (o.skidmarks) refs.skidmarksPrefab = SkidmarksTemplate(world);
    if (o.tyreSmoke) refs.tireSmokePrefab = TyreSmokeTemplate(world);

    TorvikBikeControllerPro::BikeGeometry& g = bike->bikeGeometry;
    // These repeat the sizes and the rake used for the meshes and pivots above. Change them
    // together, or the wheels will float or sink and the front probe will no longer match the
    // fork.
    g.FrontWheelRadius = D::kWheelRadius;
    g.RearWheelRadius = D::kWheelRadius;
    g.FrontWheelWidth = D::kFrontTyreWidth;
    g.RearWheelWidth = D::kRearTyreWidth;
    g.FrontWheelAngle = D::kRake;
    g.RearWheelAngle = 0;
    // Every layer except the bike's own: with layer 8, 1 << 8 is 256 and the complement clears
    // just that bit. Since all bikes built here share the layer, the wheels do not find other
    // bikes either.
    bike->bikeSettings.drivableLayerMask = LayerMask(~(1 << kBikeLayer));
    // The curve's keys are shares of maxSpeed and its values shares of maxTurnAngle. With the
    // defaults of 80 and 20, key 0.1 is 8 m/s and gives 0.4 * 20 = 8 degrees. A model's own
    // maxSpeed, set below, shifts the keys: at 60 the same 8 degrees fall at 6 m/s.
    if (o.rideTuning) {
        // Full lock only at walking pace: at 8 m/s about 8 degrees (a 10 m turn), at 28 m/s
        // about 2.4 degrees.
        bike->bikeCurves.SteeringCurve = AnimationCurve{{0, 1}, {0.1f, 0.4f}, {0.35f, 0.12f}, {1, 0.04f}};
    }
    if (const BikeModel* m = o.model) {
        bike->bikeSettings.maxSpeed = m->maxSpeed;
        bike->bikeSettings.acceleration = m->acceleration;
        // Replaces the whole default list, so the number of gears follows the model too.
        bike->gearSpeeds.assign(m->gearSpeeds.begin(), m->gearSpeeds.end());
    }
    if (o.fallRecovery) root->AddComponent<FallRecovery>()->fallLimit = o.fallLimit;

    // ---- sound ----
    GameObject* audio = Part(world, "Audio", root->transform(), {0, 0.5f, 0});
    bike->bikeAudio.engineSound = kit::AddSound(*audio, clips ? clips->engine : nullptr, {0.5f, true, true});
    bike->bikeAudio.gearShiftSound = kit::AddSound(*audio, clips ? clips->gearShift : nullptr, {0.8f, false, false});
    AudioSource* skid = kit::AddSound(*audio, clips ? clips->skid : nullptr, {0.0f, true, true});
    // Muted from the start, so this looping candidate stays silent until something unmutes it.
    skid->setMute(true);
    bike->bikeAudio.SkidSound = skid;

    // ---- input ----
    auto* input = root->AddComponent<Torvik_Pro::BikeInputProvider>();
    input->torvikBikeControllerPro = bike;
    if (o.keys) {
        input->AccelerateKey = KeyCode::W;
        input->ReverseKey = KeyCode::S;
        input->HandBrakeKey = KeyCode::Space;
        input->SteeringLeftKey = KeyCode::A;
        input->SteeringRightKey = KeyCode::D;
        input->WheelieKey = KeyCode::LeftShift;
    }
    h.input = input;

    if (o.cameraRig) {
        // The rig and the controller refer to each other, so whichever came first would lack its
        // partner if components were started as they are added. The build scope above makes this
        // late wiring work.
        h.cameraRig = CameraRig(world, root, bike, rotator);
        refs.cameraController = h.cameraRig;
    }
    return h;
}

}  // namespace scenes::bike_test
