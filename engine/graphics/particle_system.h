#pragma once
// Point particles emitted from a shape, moved by their speed and gravity, sized and tinted over
// their life and drawn as camera-facing billboards. The simulation is plain CPU work stepped by
// the GraphicsSystem after LateUpdate, so smoke and sparks behave the same in headless runs.
//
// Storage for maxParticles is reserved once; emitting, moving and retiring particles never
// allocates (a dead particle is swapped with the last live one).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/gradient.h"
#include "engine/graphics/material.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

// A value drawn uniformly between min and max for each particle (min == max: a constant).
struct ParticleRange {
    float min = 0;
    float max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads naturally
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float At(float t01) const { return min + (max - min) * t01; }
};

enum class ParticleSimulationSpace {
    Local,  // particles move with the emitter's transform
    World,  // particles stay where they were emitted
};

enum class ParticleShapeType {
    Cone,    // from a disc of `radius` in the x-y plane, heading along +z, spread by `angle`
    Sphere,  // from inside a ball of `radius`, heading outward
    Point,   // from the origin, along +z
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // metres per second, in the simulation space
    float age = 0;     // seconds
    float lifetime = 1;
    float startSize = 1;
    float size = 1;  // metres, after size over lifetime
    Color startColor = Color::white();
    Color color = Color::white();  // after colour over lifetime
};

class ParticleSystem final : public Component {
public:
    struct MainModule {
        float duration = 5;  // seconds of one emission cycle
        bool loop = true;
        ParticleRange startLifetime = 5;  // seconds
        ParticleRange startSpeed = 5;     // metres per second
        ParticleRange startSize = 1;      // metres
        Color startColor = Color::white();
        float gravityModifier = 0;  // times 9.81 m/s^2 downward
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        bool playOnAwake = true;  // starts when the component is enabled
        int maxParticles = 1000;
        float simulationSpeed = 1;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;     // particles per second
        float rateOverDistance = 0;  // particles per metre the emitter moves
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float angle = 25;  // degrees
        float radius = 1;  // metres
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);  // multiplier by age / lifetime
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color = Gradient::TwoColor(Color::white(), Color::white());  // multiplies startColor
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    MaterialPtr sharedMaterial;  // null: soft round sprites, alpha-blended, unlit
    uint32_t randomSeed = 0;     // 0: derived from the object, so copies differ

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);  // settings only: a copy starts empty and stopped

    // Starts emitting; a playing system keeps playing (its cycle is not restarted).
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();  // removes every live particle; emission goes on if playing
    // Emits at once, ignoring the rate; limited by maxParticles.
    void Emit(int count);
    // Advances by dt seconds (scaled by main.simulationSpeed). The GraphicsSystem calls this
    // once a frame with the frame's scaled time.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }  // seconds into the current cycle
    std::span<const Particle> particles() const { return particles_; }
    // A particle's position in world space, whatever the simulation space.
    Vector3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    void Seed();
    float Random01();
    void EmitOne();
    void Reserve();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles carried to the next step
    float distanceDebt_ = 0;
    Vector3 lastEmitterPosition_;
    bool haveEmitterPosition_ = false;
    uint32_t rng_ = 0;
};

}  // namespace engine
