// A player who taps anything: from each scene a player can start in, random taps and holds on
// whatever control is on screen, focus lost and regained, the player or the ridden vehicle put
// at random trigger zones (restaurants, customers, pumps, mount zones), and the ad stand-ins
// switching between filling and failing every few seconds. Nothing may crash or read freed
// memory (run under the address sanitizer in CI), coins never go negative, and in the gameplay
// scene the order cycle never sticks outside an open offer.
//
// Simulated seconds per scene: RIDER_SOAK_SECONDS (60 by default, so CI stays quick; a
// 10-minute soak is RIDER_SOAK_SECONDS=600 ctest -R RandomPlay).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/services_system.h"
#include "engine/sim/simulation.h"
#include "engine/sim/teleport.h"
#include "engine/ui/button.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/Scripts/food_delivery_manager.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/build_list.h"
#include "tests/support/env_number.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 30.0f;
// An order phase other than an open offer lasts at most its countdowns and waits (well under a
// minute of game time); twice that is a soft lock.
constexpr double kStuckSeconds = 120;

double SoakSeconds() { return testenv::EnvNumber("RIDER_SOAK_SECONDS", 60); }

class RandomPlayer {
public:
    // `stayInScene`: no taps on Home, and no holds while the game is paused (a hold there lands
    // on the pause panel's Home), so a run that starts in the gameplay scene keeps playing it
    // instead of drifting to the menu; restart still reloads it.
    RandomPlayer(Simulation& sim, unsigned seed, bool stayInScene) : sim_(sim), rng_(seed), stay_(stayInScene) {}

    void Act() {
        const int roll = Roll(100);
        if (roll < 60) TapSomething();
        else if (roll < 75) HoldSomething();
        else if (roll < 88) PutSomewhere();
        else if (roll < 94) Refocus();
        else ShuffleAds();
    }

private:
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::vector<GameObject*> Shown(std::vector<GameObject*> all) {
        std::vector<GameObject*> shown;
        Vector2 at;
        for (GameObject* go : all)
            if (go->activeInHierarchy() && sim_.ElementCenter(go, at)) shown.push_back(go);
        return shown;
    }
    std::vector<GameObject*> Buttons() {
        std::vector<GameObject*> all;
        for (Button* b : sim_.world().FindObjectsOfType<Button>())
            if (b->IsInteractable() && !(stay_ && b->gameObject()->name().find("Home") != std::string::npos))
                all.push_back(b->gameObject());
        return Shown(all);
    }
    std::vector<GameObject*> HoldButtons() {
        std::vector<GameObject*> all;
        for (auto* b : sim_.world().FindObjectsOfType<Torvik_Pro::UiButton_Torvik_Pro>()) all.push_back(b->gameObject());
        return Shown(all);
    }

    void TapSomething() {
        const std::vector<GameObject*> buttons = Buttons();
        if (buttons.empty()) return;
        sim_.Click(buttons[Roll(static_cast<int>(buttons.size()))]);
    }
    void HoldSomething() {
        if (stay_ && Time::timeScale() <= 0) return;
        const std::vector<GameObject*> holds = HoldButtons();
        if (holds.empty()) return;
        GameObject* held = holds[Roll(static_cast<int>(holds.size()))];
        const std::string path = held->transform()->path();
        sim_.Press(held);
        const int frames = 5 + Roll(90);
        for (int i = 0; i < frames; ++i) sim_.Frame(kDt);
        // The scene may have changed under the finger: release only what is still there.
        if (GameObject* still = sim_.world().Find(path)) sim_.Release(still);
    }
    void PutSomewhere() {
        std::vector<Vector3> zones;
        for (Collider* c : sim_.world().FindObjectsOfType<Collider>())
            if (c->isTrigger()) zones.push_back(c->transform()->position());
        if (zones.empty()) return;
        const Vector3 to = zones[Roll(static_cast<int>(zones.size()))] + Vector3{0, 0.3f, 0};
        GameObject* who = sim_.world().FindWithTag(Roll(2) == 0 ? "Player" : "Vehicle");
        if (who == nullptr) return;
        // A vehicle's collider sits below its root: move the whole vehicle.
        Transform* root = who->transform();
        if (Rigidbody* body = who->GetComponent<Collider>() ? who->GetComponent<Collider>()->attachedRigidbody() : nullptr)
            root = body->transform();
        TeleportObject(*root->gameObject(), to);
    }
    void Refocus() {
        sim_.world().SendApplicationFocus(false);
        sim_.Frame(kDt);
        sim_.world().SendApplicationFocus(true);
    }
    void ShuffleAds() {
        ServicesSystem& services = sim_.world().GetSystem<ServicesSystem>();
        AdBehaviour b = services.behaviour();
        for (AdFormatBehaviour* f : {&b.banner, &b.mrec, &b.interstitial, &b.rewarded, &b.appOpen, &b.secondBanner,
                                     &b.secondInterstitial, &b.secondAppOpen}) {
            f->fill = Roll(2) == 0;
            f->latencySeconds = 0.2 + 0.1 * Roll(20);
            f->countdownSeconds = static_cast<float>(Roll(6));
        }
        b.rewarded.rewardGranted = Roll(4) != 0;
        services.SetBehaviour(b);
    }

    Simulation& sim_;
    std::mt19937 rng_;
    bool stay_;
};

// Watches the order cycle for a phase that never ends.
class OrderWatch {
public:
    void Frame(float dt) {
        FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
        if (orders == nullptr || Time::timeScale() <= 0) return;
        if (orders != last_ || orders->currentPhase != phase_ ||
            orders->currentPhase == FoodDeliveryManager::GamePhase::AcceptingOrder) {
            last_ = orders;
            phase_ = orders->currentPhase;
            since_ = 0;
            return;
        }
        since_ += dt;
    }
    bool stuck() const { return since_ > kStuckSeconds; }
    int phase() const { return static_cast<int>(phase_); }

private:
    const FoodDeliveryManager* last_ = nullptr;
    FoodDeliveryManager::GamePhase phase_{};
    double since_ = 0;
};

struct Start {
    const char* scene;
    unsigned seed;
    bool stayInScene = false;
};

class RandomPlay : public ::testing::TestWithParam<Start> {
protected:
    RandomPlay() {
        Application::ResetForTests();
        Ads_Manager::ResetClassStateForTests();
    }
    ~RandomPlay() override {
        Ads_Manager::ResetClassStateForTests();
        Application::ResetForTests();
    }
};

TEST_P(RandomPlay, NothingBreaksAndNothingSticks) {
    Simulation sim;
    Log::SetEcho(false);
    scenes::RegisterScenes(sim.world().scenes());
    ASSERT_TRUE(sim.world().scenes().LoadNow(GetParam().scene));
    RandomPlayer player(sim, GetParam().seed, GetParam().stayInScene);
    OrderWatch orders;
    const double seconds = SoakSeconds();
    int frame = 0;
    for (double t = 0; t < seconds; t += kDt, ++frame) {
        if (frame % 8 == 0) player.Act();
        sim.Frame(kDt);
        orders.Frame(kDt * Time::timeScale());
        ASSERT_GE(Prefs().GetInt("Cash_Key", 0), 0) << "at " << t << " s";
        ASSERT_FALSE(orders.stuck()) << "the order cycle sat in phase " << orders.phase() << " for "
                                     << kStuckSeconds << " s, at " << t << " s";
        if (Time::timeScale() <= 0 && frame % 300 == 0) Time::setTimeScale(1);  // a pause left on
    }
    Log::SetEcho(true);
    EXPECT_GE(sim.world().scenes().activeSceneIndex(), 0);
    std::printf("%s (seed %u): %d scene loads, %d coins, ended in scene %d\n", GetParam().scene, GetParam().seed, sim.world().scenes().loadCount(),
                Prefs().GetInt("Cash_Key", 0), sim.world().scenes().activeSceneIndex());
    Time::setTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(FromEachStart, RandomPlay,
                         ::testing::Values(Start{"Splash", 11}, Start{"MianMenu", 23}, Start{"Gameplay", 37},
                                           Start{"Gameplay", 41, true}),
                         [](const auto& p) {
                             return std::string(p.param.scene) + "_" + std::to_string(p.param.seed);
                         });

}  // namespace
