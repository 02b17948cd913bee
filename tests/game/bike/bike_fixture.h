#pragma once
// Worlds for the bike tests: a bare rig (the required transforms and a body, no colliders) for
// the set-up and gear logic, and the scene's full bike on a large flat ground for riding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/input/input_system.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/simulation.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/bike_test/bike_builder.h"

namespace bike_test_support {

using Torvik_Pro::TorvikBikeControllerPro;

constexpr float kFrame = 1.0f / 60.0f;
// Rest compression on flat ground: gravity / (SpringForce x (1 - groundStickFactor)).
constexpr float kRestCompression = 9.81f / 80.0f;

// A rig with every required reference but no shape: the probes find nothing unless the test
// adds ground. The wheels stand 1 m apart; `wheelbase` 0 puts them on one spot.
struct BareBike {
    TorvikBikeControllerPro* bike = nullptr;
    engine::Rigidbody* body = nullptr;
};

inline BareBike MakeBareBike(engine::World& world, float wheelSpacing = 1.0f, const char* name = "Torvik_ProBare") {
    engine::SceneBuildScope build(world);
    engine::GameObject* root = world.CreateGameObject(name);
    BareBike b;
    b.body = root->AddComponent<engine::Rigidbody>();
    b.body->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    b.bike = root->AddComponent<TorvikBikeControllerPro>();
    auto node = [&](const char* n, engine::Transform* parent, engine::Vector3 p) {
        engine::GameObject* go = world.CreateGameObject(n, parent);
        go->transform()->setLocalPosition(p);
        return go->transform();
    };
    TorvikBikeControllerPro::BikeReferences& r = b.bike->bikeReferences;
    r.Rotator = node("Rotator", root->transform(), {});
    r.WheelieTransform = node("Wheelie", r.Rotator.get(), {});
    r.LeanTransform = node("Lean", r.WheelieTransform.get(), {});
    r.BikeSteering = node("Steering", r.LeanTransform.get(), {0, 0.8f, wheelSpacing * 0.5f});
    r.FrontWheelParent = node("FrontParent", r.LeanTransform.get(), {0, 0.3f, wheelSpacing * 0.5f});
    r.FrontWheel = node("FrontWheel", r.FrontWheelParent.get(), {});
    r.RearWheelParent = node("RearParent", r.LeanTransform.get(), {0, 0.3f, -wheelSpacing * 0.5f});
    r.RearWheel = node("RearWheel", r.RearWheelParent.get(), {});
    r.BikeRb = b.body;
    return b;
}

// The scene's bike on flat ground 4 km across, driven through a Simulation.
class RideFixture : public ::testing::Test {
protected:
    std::unique_ptr<engine::Simulation> sim_ = std::make_unique<engine::Simulation>();
    engine::Simulation& sim() { return *sim_; }
    engine::World& world() { return sim_->world(); }
    // A fresh world for the next case of a table.
    void Reset() {
        h = {};
        bike = nullptr;
        groundedEvents = takeOffEvents = gearEvents = 0;
        sim_.reset();
        sim_ = std::make_unique<engine::Simulation>();
    }

    scenes::bike_test::BikeHandles h;
    TorvikBikeControllerPro* bike = nullptr;
    int groundedEvents = 0;
    int takeOffEvents = 0;
    int gearEvents = 0;
    // The sounds the next Spawn gives its bike's sources; none by default (silent sources).
    const scenes::bike_test::BikeClips* clips = nullptr;

    // Two triangles: ray casts against a box kilometres wide lose their precision.
    void Ground() {
        engine::GameObject* g = world().CreateGameObject("Ground");
        const float e = 2000;
        g->AddComponent<engine::MeshCollider>()->SetTriangles({{-e, 0, -e}, {-e, 0, e}, {e, 0, e}, {e, 0, -e}},
                                                              {0, 1, 2, 0, 2, 3});
    }

    // A slab rising along +z at `angle` degrees whose top meets the ground at z = startZ.
    void Slope(float startZ, float length, float angle, float width = 8) {
        const engine::Quaternion q = engine::Quaternion::Euler(-angle, 0, 0);
        const engine::Vector3 lowTop{0, 0.25f, -length * 0.5f};
        engine::GameObject* s = world().CreateGameObject("Slope");
        s->transform()->SetPositionAndRotation(engine::Vector3(0, 0, startZ) - q * lowTop, q);
        s->AddComponent<engine::BoxCollider>()->setSize({width, 0.5f, length});
    }

    void Spawn(engine::Vector3 position = {0, 0, -1500}, bool keys = true) {
        scenes::bike_test::BikeBuildOptions o;
        o.position = position;
        o.keys = keys;
        o.cameraRig = false;
        o.rideTuning = false;  // the controller's defaults
        h = scenes::bike_test::BuildBike(world(), o, clips);
        bike = h.controller;
        bike->bikeEvents.OnGrounded.AddListener([this] { ++groundedEvents; });
        bike->bikeEvents.OnTakeOff.AddListener([this] { ++takeOffEvents; });
        bike->bikeEvents.OnGearChange.AddListener([this] { ++gearEvents; });
    }

    void SpawnOnGround(engine::Vector3 position = {0, 0, -1500}) {
        Ground();
        Spawn(position);
        Seconds(1.5f);  // settle
        groundedEvents = takeOffEvents = gearEvents = 0;
    }

    void Seconds(float s, float dt = kFrame) { sim().Seconds(s, dt); }
    void Frame(float dt = kFrame) { sim().Frame(dt); }
    void Key(engine::KeyCode key, bool down) { down ? sim().KeyDown(key) : sim().KeyUp(key); }

    engine::Transform* Rotator() const { return bike->bikeReferences.Rotator.get(); }
    float Vz() const { return bike->localBikeVelocity().z; }
    // World velocity along the heading, set before the next physics step.
    void SetForwardSpeed(float v) { h.body->setVelocity(Rotator()->forward() * v); }
    // Heading about world up, degrees, positive to the right.
    float Heading() const {
        const engine::Vector3 f = Rotator()->forward();
        return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    }
};

}  // namespace bike_test_support
