#pragma once
// Shared set-up of the bike camera, switcher and reset tests: bare bikes whose speed a test
// sets directly, and hold buttons.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_noise.h"
#include "game/bike/camera_controller.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "game/bike/ui_button_torvik_pro.h"

namespace bike_fx {

constexpr float kFrame = 1.0f / 60.0f;

// Builds into one world; usable inside a table loop that makes a world per case.
struct Scope {
    engine::World& w;
    // Bare bikes report their missing wheels and sounds; keep those lines off the test output
    // (captures still record them).
    bool echo = engine::Log::Echo();
    explicit Scope(engine::World& world) : w(world) { engine::Log::SetEcho(false); }
    ~Scope() { engine::Log::SetEcho(echo); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    Torvik_Pro::TorvikBikeControllerPro* Bike(const char* name) {
        engine::GameObject* go = w.CreateGameObject(name);
        return go->AddComponent<Torvik_Pro::TorvikBikeControllerPro>();
    }
    // Bare bikes have no body to move, so their frame work leaves this value alone.
    void SetSpeed(Torvik_Pro::TorvikBikeControllerPro* bike, engine::Vector3 localVelocity) {
        bike->localBikeVelocity = localVelocity;
    }
    // A rig under the bike with `count` cameras, the first two with a noise stage. It is
    // authored while inactive and shown afterwards, as a scene would.
    Torvik_Pro::CameraController* Rig(Torvik_Pro::TorvikBikeControllerPro* bike, int count,
                                      engine::Transform* follow = nullptr, engine::Transform* lookAt = nullptr) {
        engine::GameObject* rigObject = w.CreateGameObject("rig", bike ? bike->transform() : nullptr);
        rigObject->SetActive(false);
        auto* rig = rigObject->AddComponent<Torvik_Pro::CameraController>();
        rig->bikeController = bike;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* camObject = w.CreateGameObject("vcam", rigObject->transform());
            auto* cam = camObject->AddComponent<engine::VirtualCamera>();
            if (i < 2) camObject->AddComponent<engine::VirtualCameraNoise>();
            cam->setFollow(follow);
            cam->setLookAt(lookAt);
            rig->cameras.push_back(cam);
        }
        rigObject->SetActive(true);
        return rig;
    }
    Torvik_Pro::UiButton_Torvik_Pro* HoldButton() {
        return w.CreateGameObject("hold")->AddComponent<Torvik_Pro::UiButton_Torvik_Pro>();
    }
};

struct BikeFxFixture : ::testing::Test {
    engine::World world;
    Scope scope{world};
    Torvik_Pro::TorvikBikeControllerPro* Bike(const char* name) { return scope.Bike(name); }
    void SetSpeed(Torvik_Pro::TorvikBikeControllerPro* bike, engine::Vector3 v) { scope.SetSpeed(bike, v); }
    Torvik_Pro::UiButton_Torvik_Pro* HoldButton() { return scope.HoldButton(); }
    engine::InputSystem& input() { return world.GetSystem<engine::InputSystem>(); }
};

}  // namespace bike_fx
