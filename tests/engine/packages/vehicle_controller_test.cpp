// The raycast vehicle on our Rigidbody: it stands on its wheels, drives, brakes, reverses and
// steers the right way, obeys our damping as a hold, and survives hiding and losing its body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "engine/packages/vehicle_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

// Fixed step of 0.02 s, so 50 steps make one simulated second.
constexpr float kDt = 0.02f;

// Every test starts with a van that has already settled on flat ground. The tests set `input` or
// change the body, let time pass with Seconds, and read the speeds, the wheel contacts and the
// transform.
struct VehicleTest : ::testing::Test {
    World world;
    GameObject* van = nullptr;
    Rigidbody* body = nullptr;
    VehicleController* car = nullptr;

    void SetUp() override {
        GameObject* ground = world.CreateGameObject("ground");
        // The ground box is 1 m thick, so its centre at -0.5 puts the surface at y = 0. Its 400 m
        // sides leave room for the longest drives.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->setSize({400, 1, 400});
        van = MakeVan("van", {0, 0.6f, 0});
        body = van->GetComponent<Rigidbody>();
        car = van->GetComponent<VehicleController>();
        Seconds(2.0f);  // settle on the suspension
    }

    // Adds the collider and the body before the controller, so that both are present when the
    // controller arrives. Position is the only thing that differs between vans, so several can
    // stand side by side.
    GameObject* MakeVan(const std::string& name, const Vector3& position) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->setPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize({1.8f, 1.0f, 4.4f});
        // Raised so that the box spans local y from 0.1 to 1.1. Its underside stays off the ground
        // at ride height and the wheels carry the weight.
        box->setCenter({0, 0.6f, 0});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(1500);
        go->AddComponent<VehicleController>();
        return go;
    }

    void Seconds(float s) {
        // Rounded rather than cut off, because a float division can land just below a whole number
        // and would then lose a step. Seconds(0.5f) runs 25 steps and Seconds(kDt) exactly one.
        for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) world.Step(kDt);
    }
    float Yaw() const {
        const Vector3 f = van->transform()->forward();
        // Heading in degrees: 0 looks along +z and +90 along +x, so turning right gives a positive
        // value.
        return std::atan2(f.x, f.z) / Mathf::Deg2Rad;
    }
};

TEST_F(VehicleTest, StandsOnFourWheelsAtRest) {
    EXPECT_TRUE(car->attached());
    EXPECT_EQ(car->wheelsOnGround(), 4);
    // Wheel centres at local y 0 with radius 0.4: the body rides a little below 0.4 (sag).
    EXPECT_GT(van->transform()->position().y, 0.2f);
    EXPECT_LT(van->transform()->position().y, 0.45f);
    EXPECT_LT(car->speedMs(), 0.05f);
}

TEST_F(VehicleTest, DrivesBrakesReversesAndSteersTheRightWay) {
    struct Case {
        const char* what;
        VehicleInput input;
        float seconds;
        float minForward, maxForward;  // forward speed at the end, m/s
        int turnSign;                  // sign of the heading change (+ = toward +x), 0 = straight
    };
    // The input values are throttle, brake, steering and hand brake, in that order. Reversing
    // shows as a negative forward speed, hence the range from -40 to -1. The speed limits are wide
    // on purpose, as they check direction and rough strength rather than exact tuning.
    const Case cases[] = {
        {"throttle accelerates forward", {1, 0, 0, false}, 3, 4, 40, 0},
        {"half throttle is slower", {0.5f, 0, 0, false}, 3, 1.5f, 8, 0},
        {"brake from rest reverses", {0, 1, 0, false}, 3, -40, -1, 0},
        {"steer right turns toward +x", {1, 0, 1, false}, 3, 2, 40, +1},
        {"steer left turns toward -x", {1, 0, -1, false}, 3, 2, 40, -1},
        {"no input stays put", {0, 0, 0, false}, 3, -0.1f, 0.1f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the origin facing +z, so the heading read at the end belongs to
        // this case alone.
        car->ResetVehicle({0, 0.4f, 0}, Quaternion::identity());
        // Half a second to settle on the wheels before the input is applied.
        Seconds(0.5f);
        car->input = c.input;
        Seconds(c.seconds);
        const float fwd = car->forwardSpeed();
        EXPECT_GE(fwd, c.minForward);
        EXPECT_LE(fwd, c.maxForward);
        EXPECT_EQ(car->wheelsOnGround(), 4);
        const float yaw = Yaw();
        if (c.turnSign == 0) {
            // Driving straight may drift by up to 2 degrees, while a real turn must exceed 10, so
            // the two cannot be confused.
            EXPECT_NEAR(yaw, 0, 2);
        } else if (c.turnSign > 0) {
            EXPECT_GT(yaw, 10);
        } else {
            EXPECT_LT(yaw, -10);
        }
        EXPECT_NEAR(car->speedKmh(), car->speedMs() * 3.6f, 1e-3f);
    }
}

TEST_F(VehicleTest, BrakeStopsFasterThanCoastingAndHandBrakeHolds) {
    struct Case {
        const char* what;
        VehicleInput after;
        float maxStopSeconds;  // until the forward speed is below 1 m/s
    };
    const Case cases[] = {
        {"brake", {0, 1, 0, false}, 2.0f},
        {"hand brake", {0, 0, 0, true}, 3.0f},
    };
    // Gives each measurement the same start: reset, settle, then three seconds of full throttle.
    auto runUp = [&] {
        car->ResetVehicle({0, 0.4f, 0}, Quaternion::identity());
        Seconds(0.5f);
        car->input = {1, 0, 0, false};
        Seconds(3);
    };
    runUp();
    const float top = car->forwardSpeed();
    car->input = {};
    Seconds(2);
    const float coasting = car->forwardSpeed();
    // Coasting for 2 s must keep more than half the speed. That rules out rolling resistance as
    // the reason for the quick stops measured below.
    EXPECT_GT(coasting, top * 0.5f) << "coasting loses little speed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runUp();
        car->input = c.after;
        float t = 0;
        // Ends at 1 m/s instead of 0 because a held brake goes on into reverse once the van has
        // stopped. The 10 s limit keeps a van that does not slow down from looping forever.
        while (car->forwardSpeed() > 1.0f && t < 10) {
            Seconds(kDt);
            t += kDt;
        }
        EXPECT_LT(t, c.maxStopSeconds);
    }
}

TEST_F(VehicleTest, LinearDampingHoldsUnderThrottleAndZeroReleases) {
    car->input = {1, 0, 0, false};
    Seconds(2);
    ASSERT_GT(car->forwardSpeed(), 3);
    // The throttle stays pressed from here to the end of the test; only the body's damping
    // changes.
    body->setDrag(20);
    Seconds(1);
    EXPECT_LT(car->speedMs(), 0.5f) << "damping 20 brakes the van";
    const float heldZ = van->transform()->position().z;
    Seconds(2);
    // The van faces +z, so its progress shows in z alone; less than 1 m in 2 s counts as held.
    EXPECT_LT(van->transform()->position().z - heldZ, 1.0f) << "and holds it under full throttle";
    body->setDrag(0);
    Seconds(2);
    EXPECT_GT(car->forwardSpeed(), 3) << "damping 0 lets it drive again";
}

TEST_F(VehicleTest, ControlSwitchAndEmptyTankGiveNoDrive) {
    struct Case {
        const char* what;
        bool canControl;
        float tank;
        float fuelPerSecond;
        float minForward, maxForward;
        float maxTankAfter;
    };
    // Burning 1 unit per second for 2 s takes the tank from 50 to 48, and the limit of 48.1 leaves
    // a little slack. In the first two cases the van must stay put even though the throttle is
    // fully pressed.
    const Case cases[] = {
        {"control off ignores the throttle", false, 50, 1, -0.1f, 0.1f, 50},
        {"empty tank gives no drive", true, 0, 1, -0.1f, 0.1f, 0},
        {"driving burns fuel", true, 50, 1, 3, 40, 48.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->ResetVehicle({0, 0.4f, 0}, Quaternion::identity());
        Seconds(0.5f);
        car->canControl = c.canControl;
        // Set after the settling time, so the 2 s drive starts from exactly this level.
        car->tankLevel = c.tank;
        car->fuelPerSecond = c.fuelPerSecond;
        car->input = {1, 0, 0, false};
        Seconds(2);
        EXPECT_GE(car->forwardSpeed(), c.minForward);
        EXPECT_LE(car->forwardSpeed(), c.maxForward);
        EXPECT_LE(car->tankLevel, c.maxTankAfter);
    }
    car->Refuel();
    EXPECT_EQ(car->tankLevel, car->tankCapacity);
}

TEST_F(VehicleTest, HiddenVanLeavesTheWorldAndDrivesAgainWhenShown) {
    car->input = {1, 0, 0, false};
    Seconds(2);
    van->SetActive(false);
    // Checked without a step in between: hiding detaches the vehicle at once, and showing it
    // attaches it again just as directly.
    EXPECT_FALSE(car->attached());
    Seconds(1);  // steps without the van must not touch it
    van->SetActive(true);
    EXPECT_TRUE(car->attached());
    EXPECT_LT(car->speedMs(), 0.01f) << "a shown body comes back at rest";
    // The input was not touched while the van was hidden, so the throttle set at the start drives
    // it off again.
    Seconds(2);
    EXPECT_GT(car->forwardSpeed(), 3);
    EXPECT_EQ(car->wheelsOnGround(), 4);
}

TEST_F(VehicleTest, LosingTheBodyOrTheObjectIsSafe) {
    car->input = {1, 0, 0, false};
    Seconds(0.5f);
    // Disabling the body detaches the vehicle, and enabling it again brings it back without any
    // call to the controller.
    body->setEnabled(false);
    Seconds(0.2f);
    EXPECT_FALSE(car->attached());
    body->setEnabled(true);
    Seconds(0.2f);
    EXPECT_TRUE(car->attached());

    // Removes only the body component; the van and its controller live on and must report a speed
    // of exactly 0.
    Destroy(body);
    Seconds(0.2f);
    EXPECT_FALSE(car->attached());
    EXPECT_EQ(car->forwardSpeed(), 0);

    // Placed 10 m to the side, clear of the first van.
    GameObject* other = MakeVan("other", {10, 0.6f, 0});
    Seconds(0.2f);
    Destroy(other);
    Seconds(0.2f);  // the destroyed van's action is gone before the next Bullet step
    // Both bodies are gone by now, one destroyed alone and one along with its object. The ground
    // has only a collider and does not count.
    EXPECT_EQ(world.GetSystem<PhysicsWorld>().bodyCount(), 0);
}

TEST_F(VehicleTest, WheelVisualsFollowTheSimulatedWheels) {
    GameObject* go = MakeVan("visual van", {20, 0.6f, 0});
    auto* vc = go->GetComponent<VehicleController>();
    // Front pair first, then the rear, left before right in each: x is ±0.8 and z is ±1.4.
    const Vector3 local[kWheelCount] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
    // Authored like a real model: a cylinder laid on its side, so the visual has its own turn.
    const Quaternion lying = Quaternion::Euler(0, 0, 90);
    Transform* visuals[kWheelCount];
    // Hidden while the visuals are put in place, so the controller has all four by the time it is
    // shown again.
    go->SetActive(false);
    for (int i = 0; i < kWheelCount; ++i) {
        GameObject* w = world.CreateGameObject("wheel", go->transform());
        w->transform()->setLocalPosition(local[i]);
        w->transform()->setLocalRotation(lying);
        visuals[i] = w->transform();
        vc->wheels[static_cast<size_t>(i)].visual = w->transform();
    }
    go->SetActive(true);
    Seconds(1);
    // Light throttle with full steering, so the wheels spin and turn at once and the pose check
    // covers both.
    vc->input = {0.3f, 0, 1, false};
    Seconds(1);
    for (int i = 0; i < kWheelCount; ++i) {
        SCOPED_TRACE(i);
        Vector3 p;
        Quaternion q;
        ASSERT_TRUE(vc->GetWheelPose(i, p, q));
        EXPECT_LT(Vector3::Distance(visuals[i]->position(), p), 1e-3f);
        // Still a lying cylinder relative to the wheel frame, whatever the spin and steer.
        EXPECT_LT(Quaternion::Angle(Quaternion::Inverse(q) * visuals[i]->rotation(), lying), 0.5f);
    }
    // The front axles are turned right of the body's, the rear ones are not (the axle is the
    // one wheel axis that spinning leaves alone).
    const Vector3 axle = go->transform()->right();
    Vector3 p;
    Quaternion q;
    vc->GetWheelPose(kFrontLeft, p, q);
    // The angle is measured around the up axis from the body's right to the wheel's right, so a
    // right turn is positive like the steering angle.
    EXPECT_NEAR(Vector3::SignedAngle(axle, q * Vector3::right(), Vector3::up()), vc->steerAngle(), 0.5f);
    EXPECT_GT(vc->steerAngle(), 20);
    vc->GetWheelPose(kRearLeft, p, q);
    EXPECT_NEAR(Vector3::SignedAngle(axle, q * Vector3::right(), Vector3::up()), 0, 0.5f);
}

// A controller on an object without a body must survive frames with input set, stay detached and
// keep its speed at 0.
TEST(VehicleWithoutBody, WarnsAndDoesNothing) {
    World world;
    GameObject* go = world.CreateGameObject("no body");
    auto* car = go->AddComponent<VehicleController>();
    car->input = {1, 0, 1, false};
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_FALSE(car->attached());
    EXPECT_EQ(car->speedMs(), 0);
    Vector3 p;
    Quaternion q;
    EXPECT_FALSE(car->GetWheelPose(0, p, q));
    // An index outside the wheels gives false instead of reading past the array.
    EXPECT_FALSE(car->WheelOnGround(-1));
}

}  // namespace
