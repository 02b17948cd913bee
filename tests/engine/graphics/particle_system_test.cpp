// Particle simulation: emission by rate and by burst, lifetimes, play/stop/clear, the two
// simulation spaces and the over-life modules, stepped by the world like any frame.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/particle_system.h"

using namespace engine;

namespace {

// At 0.05 s a step, a rate of 20 per second means one new particle per step, and a half-second run
// is ten steps.
constexpr float kDt = 0.05f;

// Every test starts from one emitter with a lifetime of 1 s, speed 2 and rate 20, so expected
// counts follow from seconds times rate. `go` and `ps` are raw pointers to objects created through
// `world`, valid only while it keeps them.
struct ParticleTest : ::testing::Test {
    ParticleTest() {
        go = world.CreateGameObject("Smoke");
        ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 2.0f;
        ps->emission.rateOverTime = 20;
        ps->shape.shapeType = ParticleShapeType::Point;
        ps->randomSeed = 7;
    }
    void Run(float seconds) {
        // Summing 0.05 in floats drifts, so the 1e-4 slack stops a sum just short of `seconds`
        // from adding a step: `Run(0.5f)` is ten steps, not eleven.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) world.Step(kDt);
    }
    World world;
    GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, EmitsAtItsRateAndRetiresAtTheEndOfLife) {
    EXPECT_TRUE(ps->isPlaying());  // play on awake
    Run(0.5f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    Run(2.0f);
    // Steady state: one second of emission alive at a time.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
    Run(0.5f);
    const int alive = ps->particleCount();
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    world.Step(kDt);
    EXPECT_LE(ps->particleCount(), alive);
    EXPECT_GT(ps->particleCount(), 0);
    // With the step above this makes 1.15 s since `Stop`, longer than the 1 s lifetime, so even
    // the youngest particle has expired.
    Run(1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Run(0.5f);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // clearing does not stop emission
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PlayWhilePlayingKeepsTheCycleAndBurstsRespectTheCap) {
    Run(0.3f);
    const float t = ps->time();
    ps->Play();
    EXPECT_EQ(ps->time(), t);
    // About 6 particles are alive after 0.3 s, so the burst of 100 is cut to what still fits under
    // 25. The run below checks that emission by rate obeys the same cap.
    ps->main.maxParticles = 25;
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
    Run(0.2f);
    EXPECT_LE(ps->particleCount(), 25);
}

TEST_F(ParticleTest, WorldParticlesStayBehindAndLocalOnesFollowTheEmitter) {
    ParticleSystem* worldPs = world.CreateGameObject("World Smoke")->AddComponent<ParticleSystem>();
    for (ParticleSystem* p : {ps, worldPs}) {
        // With no emission by rate, the single `Emit` is the sole source, so `particles()[0]` is
        // known to be that particle.
        p->emission.rateOverTime = 0;
        p->main.startSpeed = 0.0f;
        p->shape.shapeType = ParticleShapeType::Point;
    }
    worldPs->main.simulationSpace = ParticleSimulationSpace::World;
    ps->Emit(1);
    worldPs->Emit(1);
    // Both emitters move only after emitting. The world-space particle must stay at x = 0, while
    // the one in the default space is carried along to x = 5.
    go->transform()->setPosition({5, 0, 0});
    worldPs->transform()->setPosition({5, 0, 0});
    world.Step(kDt);
    EXPECT_NEAR(worldPs->WorldPosition(worldPs->particles()[0]).x, 0, 1e-4f);
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 5, 1e-4f);
}

TEST_F(ParticleTest, GravitySizeAndColourOverLifeApply) {
    ps->emission.rateOverTime = 0;
    ps->main.startSpeed = 0.0f;
    ps->main.startSize = 2.0f;
    ps->main.gravityModifier = 1;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->sizeOverLifetime.enabled = true;
    // The curve falls from 1 to 0 over the normalised lifetime and scales the start size: at half
    // life 2 * 0.5 = 1. Alpha fades from 1 to 0 the same way and reads 0.5.
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoColor(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    ps->Emit(1);
    for (int i = 0; i < 10; ++i) world.Step(kDt);  // half the lifetime
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.size, 1.0f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_LT(p.velocity.y, -4.5f);  // about 9.81 m/s^2 for half a second
    // The exact fall is 0.5 * 9.81 * 0.25, about 1.23 m. Stepwise integration lands a little to
    // either side of that, so the bound is loose.
    EXPECT_LT(p.position.y, -1.0f);
}

TEST_F(ParticleTest, NonLoopingSystemsEndAndPausedTimeStandsStill) {
    ps->main.loop = false;
    // Half a second at 20 per second leaves about 10 particles, all younger than 1 s when the run
    // ends at 0.6 s.
    ps->main.duration = 0.5f;
    Run(0.6f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // its particles still live
    const int n = ps->particleCount();
    EXPECT_NEAR(n, 10, 1);
    // At scale 0 the steps still run but no time passes, so 2 s of stepping retires nothing. The
    // scale must return to 1 before the particles can age out below.
    Time::setTimeScale(0);
    Run(2.0f);
    EXPECT_EQ(ps->particleCount(), n);
    Time::setTimeScale(1);
    Run(1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, CopiesStartEmptyAndHiddenSystemsDoNotStep) {
    Run(0.5f);
    GameObject* copy = world.Instantiate(go);
    ParticleSystem* c = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->particleCount(), 0);
    EXPECT_EQ(c->emission.rateOverTime, 20);
    go->SetActive(false);
    // Counted after hiding, so the comparison covers just the hidden steps. The copy is then the
    // one system still listed, though both objects exist.
    const int n = ps->particleCount();
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_EQ(world.GetSystem<GraphicsSystem>().particleSystems().size(), 1u);
}

}  // namespace
