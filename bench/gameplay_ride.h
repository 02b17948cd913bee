#pragma once
// The equipped bike of "Gameplay" ridden the same way in every frame, for the benchmarks: the
// scene is loaded with a fresh preference store (bike 0 equipped), the player gets on through
// the HUD's mount action, and the bike runs east along the main road at 11 to 13 m/s (the
// throttle worked like a rider keeping that speed, the steering keys tapped to hold the lane).
// That stays inside one gear, so every frame does the same work.
// Near the east end it is shifted back west by two blocks, speed kept, so every frame rides the
// same street past the same buildings. The keys do not touch the fuel gauge. Timing starts once
// the order cycle has shown its first offer.
#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/simulation.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/ui_manager.h"
#include "game/bike/torvik_bike_controller_pro.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/city_layout.h"
#include "scenes/gameplay/gameplay_scene.h"

namespace gameplay_bench {

using namespace engine;
using L = scenes::gameplay::CityLayout;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kSlowest = 11, kFastest = 13;  // m/s, between the first two shift speeds
constexpr float kLaneZ = L::kStartPoint.z;  // the eastbound lane of the main road
constexpr float kWrapAtX = 80;        // shifted back west from here
constexpr float kWrapBy = 2 * 48;     // two blocks

struct RiddenCity {
    // `beforeRiding` runs once the scene is loaded (a window bench attaches its renderer there).
    template <typename Fn>
    explicit RiddenCity(Fn&& beforeRiding) {
        Load();
        beforeRiding(sim.world());
        Warm();
    }
    RiddenCity() {
        Load();
        Warm();
    }

    Simulation sim;
    Torvik_Pro::TorvikBikeControllerPro* bike = nullptr;
    bool throttle = false;
    KeyCode steering = KeyCode::None;
    int wraps = 0;

    void Load() {
        scenes::RegisterScenes(sim.world().scenes());
        sim.world().scenes().LoadNow(scenes::kGameplaySceneName);
    }
    void Warm() {
        sim.Frames(2);
        BikeData* data = GameManager::Equipped().bike;
        if (!data) return;
        bike = data->GetComponent<Torvik_Pro::TorvikBikeControllerPro>();
        // Get on as the player does; the switch fades for a moment.
        if (UIManager* ui = UIManager::Instance.get()) ui->ToggleBikeMode();
        for (int i = 0; i < 180; ++i) sim.world().Step(kFrame);
        for (int i = 0; i < 300; ++i) Frame();
        // On until the first offer has shown: its panel's outline builds its shells once, the
        // first time it is shown, and that is start-up work rather than a steady frame's.
        if (FoodDeliveryManager* orders = FoodDeliveryManager::instance.get())
            for (int i = 0; i < 60 * 60 && orders->currentPhase == FoodDeliveryManager::GamePhase::WaitingForOrder; ++i)
                Frame();
    }

    void Key(KeyCode want) {
        if (want == steering) return;
        if (steering != KeyCode::None) sim.KeyUp(steering);
        if (want != KeyCode::None) sim.KeyDown(want);
        steering = want;
    }

    void Frame() {
        if (!bike) {
            sim.world().Step(kFrame);
            return;
        }
        Transform* t = bike->transform();
        if (t->position().x > kWrapAtX) {
            ++wraps;
            const Vector3 back(-kWrapBy, 0, 0);
            t->setPosition(t->position() + back);
            if (Rigidbody* b = bike->GetComponent<Rigidbody>()) b->setPosition(b->position() + back);
        }
        const float v = bike->localBikeVelocity().z;
        if (!throttle && v < kSlowest) {
            sim.KeyDown(KeyCode::W);
            throttle = true;
        } else if (throttle && v > kFastest) {
            sim.KeyUp(KeyCode::W);
            throttle = false;
        }
        // Hold the lane: steer toward it, and against a heading that turns away from east.
        Rigidbody* body = bike->GetComponent<Rigidbody>();
        const Vector3 velocity = body ? body->velocity() : Vector3::zero();
        const float heading = velocity.magnitude() > 1 ? velocity.z / velocity.magnitude() : 0;  // northward
        const float off = t->position().z - kLaneZ;  // north of the lane is positive
        const float aim = -0.05f * off - heading;    // wanted northward turn
        Key(aim > 0.04f ? KeyCode::A : aim < -0.04f ? KeyCode::D : KeyCode::None);
        sim.world().Step(kFrame);
    }
};

}  // namespace gameplay_bench
