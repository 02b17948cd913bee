#pragma once
// Yardsticks for the bike controller's own cost: the same work done straight on Bullet, with
// none of our layer (no transforms, components, layer masks or contact bookkeeping).
//
// BulletBikeStandIn does, per physics step, what TorvikBikeControllerPro's step and its two
// wheel probes do on flat ground with the throttle held: two closest-hit rays that skip the
// bike's own body and triggers, the velocity in the heading frame, gravity, the spring-damper
// suspension along the ground normal kept in the bike's upright plane and scaled by the lean,
// sideways friction through the friction curve at the body's origin, the drive through the
// acceleration curve, capped at top speed, along the forward laid on the ground, and the gear
// from the thresholds. Every force is an acceleration times the mass, as ours are.
//
// BulletRaycastVehicle is Bullet's ready-made raycast vehicle with two wheels on the same body
// (rays through a raycaster that skips the body, suspension, friction and drive impulses): the
// nearest thing Bullet ships to a ray-wheeled bike.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/animation_curve.h"

namespace bench_bike {

// Closest hit of a ray, skipping one body and everything without contact response (triggers).
struct ClosestSkipping : btCollisionWorld::ClosestRayResultCallback {
    ClosestSkipping(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self_ && o->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};

struct StandInTuning {
    btVector3 frontMount, rearMount;  // wheel mounts in the heading frame, from the body's origin
    float radius = 0.34f;
    float frontProbe = 0.69f, rearProbe = 0.68f;  // probe lengths
    float spring = 100, damper = 10, groundStick = 0.2f;
    float friction = 0.5f, maxSpeed = 80, acceleration = 10, gravity = 9.81f;
    float leanDegrees = 0;
    engine::AnimationCurve accelerationCurve{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}};
    engine::AnimationCurve frictionCurve{{0, 1}, {0.1f, 0.5f}, {1, 0.1f}};
    std::vector<int> gearSpeeds{8, 16, 24, 32, 40};
};

class BulletBikeStandIn {
public:
    BulletBikeStandIn(btCollisionWorld* world, btRigidBody* body, const btQuaternion& heading, StandInTuning tuning)
        : world_(world), body_(body), heading_(heading), t_(std::move(tuning)) {}

    // One frame's wheel probes and one physics step.
    void Tick(float dt, float throttle) {
        ProbeWheels();
        Step(dt, throttle);
    }
    int gear() const { return gear_; }
    bool grounded() const { return front_.hit || rear_.hit; }

private:
    struct Wheel {
        bool hit = false;
        float distance = 0;
        btVector3 normal{0, 1, 0};
    };

    // The body's origin in the world (its transform is kept at the centre of mass).
    btVector3 Origin() const { return body_->getWorldTransform() * (-com_); }

    void Probe(const btVector3& mount, float probe, Wheel& w) {
        const btVector3 up = quatRotate(heading_, btVector3(0, 1, 0));
        const btVector3 from = Origin() + quatRotate(heading_, mount) + up * t_.radius;
        const btVector3 to = from - up * probe;
        ClosestSkipping cb(from, to, body_);
        world_->rayTest(from, to, cb);
        w.hit = cb.hasHit();
        w.distance = w.hit ? cb.m_closestHitFraction * probe : 0;
        w.normal = w.hit ? cb.m_hitNormalWorld : btVector3(0, 1, 0);
    }

    void ProbeWheels() {
        Probe(t_.frontMount, t_.frontProbe, front_);
        Probe(t_.rearMount, t_.rearProbe, rear_);
    }

    void Step(float dt, float throttle) {
        const float mass = 1 / body_->getInvMass();
        const btVector3 v = body_->getLinearVelocity();
        const btVector3 local = quatRotate(heading_.inverse(), v);
        const btVector3 right = quatRotate(heading_, btVector3(1, 0, 0));
        const btVector3 up(0, 1, 0);
        body_->applyCentralForce(btVector3(0, -t_.gravity, 0) * mass);

        auto compression = [](const Wheel& w, float probe) {
            return w.hit ? std::clamp((probe - w.distance) / probe, 0.0f, 1.0f) : 0.0f;
        };
        const float total =
            std::clamp((compression(front_, t_.frontProbe) + compression(rear_, t_.rearProbe)) * 0.5f, 0.0f, 1.0f);
        const bool grounded = front_.hit || rear_.hit;
        btVector3 normal = up;
        if (front_.hit && rear_.hit) normal = (front_.normal + rear_.normal).normalized();
        else if (front_.hit) normal = front_.normal;
        else if (rear_.hit) normal = rear_.normal;

        // Suspension along the ground normal, kept in the bike's upright plane.
        btVector3 axis = rear_.hit ? normal : up;
        const btVector3 line = quatRotate(heading_, t_.frontMount - t_.rearMount).normalized();
        const btVector3 side = line.cross(up).normalized();
        axis = (axis - side * axis.dot(side)).normalized();
        const float vn = axis.dot(v);
        const float spring = t_.spring * (total - total * t_.groundStick);
        const float limit = std::fabs(vn) / dt;
        const float damping = total >= 0.05f ? std::clamp(vn * t_.damper, -limit, limit) : 0.0f;
        if (!grounded) return;
        const float lean = std::cos(std::fabs(t_.leanDegrees) * 0.0174532925f);
        body_->applyCentralForce(axis * ((spring - damping) * lean * mass));

        // Sideways friction at the body's origin.
        const float vx = local.x();
        const float a = -(vx * t_.friction) / dt * t_.frictionCurve.Evaluate(std::fabs(vx / t_.maxSpeed));
        body_->applyForce(right * (a * mass), Origin() - body_->getCenterOfMassPosition());

        // Drive along the forward laid on the ground, never past top speed.
        const float vz = local.z();
        const float speed = local.length();
        if (throttle > 0 && vz >= 0) {
            const float drive = throttle * t_.acceleration * t_.accelerationCurve.Evaluate(speed / t_.maxSpeed);
            const float push = std::min(drive, (t_.maxSpeed - vz) / dt);
            const btVector3 forward = quatRotate(heading_, btVector3(0, 0, 1));
            const btVector3 along = forward - normal * forward.dot(normal);
            body_->applyCentralForce(along * (push * mass));
        }
        for (size_t i = 0; i < t_.gearSpeeds.size() && speed > static_cast<float>(t_.gearSpeeds[i]); ++i)
            gear_ = static_cast<int>(i) + 1;
    }

public:
    // The body's centre of mass in its own frame: the stand-in works from the body's origin.
    void setCenterOfMass(const btVector3& com) { com_ = com; }

private:
    btCollisionWorld* world_;
    btRigidBody* body_;
    btQuaternion heading_;
    StandInTuning t_;
    btVector3 com_{0, 0, 0};
    Wheel front_, rear_;
    int gear_ = 1;
};

// Bullet's raycast vehicle, two wheels in line, rays that skip the chassis.
class BulletRaycastVehicle {
public:
    BulletRaycastVehicle(btDynamicsWorld* world, btRigidBody* chassis, const StandInTuning& t, const btVector3& com)
        : raycaster_(world, chassis) {
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis, &raycaster_);
        vehicle_->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        for (const btVector3& mount : {t.frontMount, t.rearMount}) {
            const btVector3 connection = mount + btVector3(0, t.radius, 0) - com;
            btWheelInfo& w = vehicle_->addWheel(connection, down, axle, t.radius, t.radius, tuning_, mount.z() > 0);
            w.m_suspensionStiffness = t.spring;
            w.m_wheelsDampingRelaxation = t.damper * 0.2f;
            w.m_wheelsDampingCompression = t.damper * 0.2f;
            w.m_frictionSlip = 1.5f;
        }
        vehicle_->applyEngineForce(t.acceleration / chassis->getInvMass() * 0.5f, 1);
    }
    void Tick(float dt) { vehicle_->updateVehicle(dt); }

private:
    struct Raycaster final : btVehicleRaycaster {
        Raycaster(btDynamicsWorld* world, const btCollisionObject* self) : world_(world), self_(self) {}
        void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
            ClosestSkipping cb(from, to, self_);
            world_->rayTest(from, to, cb);
            if (!cb.hasHit()) return nullptr;
            result.m_hitPointInWorld = cb.m_hitPointWorld;
            result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
            result.m_distFraction = cb.m_closestHitFraction;
            return const_cast<btCollisionObject*>(cb.m_collisionObject);
        }
        btDynamicsWorld* world_;
        const btCollisionObject* self_;
    };
    btRaycastVehicle::btVehicleTuning tuning_;
    Raycaster raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace bench_bike
