#pragma once
// A bare bike with the three sounds, a smoke system and a started skid-mark mesh, whose sound
// and mark steps a test calls one by one on a state it sets itself. The bike component is
// switched off after its start, so nothing but the test writes that state.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/graphics/particle_system.h"
#include "game/bike/skidmark_controller.h"
#include "tests/game/bike/bike_fixture.h"

namespace bike_feel {

using bike_test_support::kFrame;
using Torvik_Pro::TorvikBikeControllerPro;

class BikeFeelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);  // the bare bike reports its missing templates
        bike_test_support::BareBike b = bike_test_support::MakeBareBike(world());
        bike = b.bike;
        body = b.body;
        engine::GameObject* audio = world().CreateGameObject("Audio", bike->transform());
        engineSound = audio->AddComponent<engine::AudioSource>();
        engineSound->setLoop(true);
        engineSound->setPitch(0.5f);
        engineSound->setVolume(0.5f);
        bike->bikeAudio.engineSound = engineSound;
        bike->bikeAudio.gearShiftSound = audio->AddComponent<engine::AudioSource>();
        skidSound = audio->AddComponent<engine::AudioSource>();
        skidSound->setMute(true);
        skidSound->setVolume(0);
        bike->bikeAudio.SkidSound = skidSound;

        smoke = world().CreateGameObject("Smoke")->AddComponent<engine::ParticleSystem>();
        smoke->main.playOnAwake = false;
        bike->tireSmoke_ps = smoke;
        marks = world().CreateGameObject("Skidmarks")->AddComponent<Torvik_Pro::SkidmarkController>();
        bike->skidmarkController = engine::Ref<Torvik_Pro::SkidmarkController>(marks);

        sim.Frame();  // starts everything (the ring is allocated)
        bike->setEnabled(false);
        world().time().deltaTime = kFrame;
        Grounded(true);
        bike->projectedBikeUp = engine::Vector3::up();
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    engine::World& world() { return sim.world(); }
    void Grounded(bool down) {
        bike->bikeIsGrounded = bike->frontWheelIsGrounded = bike->rearWheelIsGrounded = down;
    }
    // Local velocity as the physics step reports it, and the same world velocity on the body
    // (the bare bike stands unturned, so its axes are the world's).
    void Moving(engine::Vector3 v) {
        bike->localBikeVelocity = v;
        body->setVelocity(v);
    }
    void EngineFrames(int n) {
        for (int i = 0; i < n; ++i) bike->UpdateEngineSound();
    }

    engine::Simulation sim;
    TorvikBikeControllerPro* bike = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::AudioSource* engineSound = nullptr;
    engine::AudioSource* skidSound = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    Torvik_Pro::SkidmarkController* marks = nullptr;
};

}  // namespace bike_feel
