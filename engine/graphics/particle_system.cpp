/*
 * Simulates particles on the CPU from authored settings. Simulate first ages and moves the living
 * particles, then turns elapsed time and emitter movement into a whole number of births, each made
 * by EmitOne; Emit adds births directly, whether or not the system is playing. Two flags drive
 * playback: emission can have ended while the system still counts as playing until its last
 * particle dies. Randomness comes from a per-system state that must be non-zero before it is drawn
 * from.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics_system.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr int kMaxParticlesCap = 100000;  // authored data beyond this is a mistake
}  // namespace

// Only settings are copied. Living particles, playback and random state are not, so the copy
// begins its own run.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      sizeOverLifetime(other.sizeOverLifetime),
      colorOverLifetime(other.colorOverLifetime),
      sharedMaterial(other.sharedMaterial),
      randomSeed(other.randomSeed) {}

void ParticleSystem::Awake() { Seed(); }

void ParticleSystem::Seed() {
    uint64_t seed = randomSeed != 0 ? randomSeed : GetInstanceID() * 2654435761u;
    // Folds the high half into the low one, so all 64 bits of the seed affect the 32-bit state.
    rng_ = static_cast<uint32_t>(seed ^ (seed >> 32));
    // Xorshift turns zero into zero forever, and EmitOne reads a zero state as not yet seeded.
    if (rng_ == 0) rng_ = 0x9e3779b9u;
    Reserve();
}


// Disabling stops neither playback nor the particles, so when the system is enabled again while
// still playing, Play returns early and the old cycle carries on.
void ParticleSystem::OnEnable() {
    world().GetSystem<GraphicsSystem>().Add(this);
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() { world().GetSystem<GraphicsSystem>().Remove(this); }

// Reserving up to the cap keeps push_back from reallocating during emission. The storage only
// grows here, even if maxParticles is lowered later.
void ParticleSystem::Reserve() {
    const int cap = std::clamp(main.maxParticles, 0, kMaxParticlesCap);
    if (particles_.capacity() < static_cast<size_t>(cap)) particles_.reserve(static_cast<size_t>(cap));
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and each system owns its sequence (no shared random state).
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but never
    // reaches 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    distanceDebt_ = 0;
    // Forgetting the last position keeps distance travelled while stopped from being paid out as a
    // burst of particles.
    haveEmitterPosition_ = false;
}

// Without the clear behaviour, living particles stay and Simulate goes on ageing them.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    Reserve();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const int cap = std::clamp(main.maxParticles, 0, kMaxParticlesCap);
    // At the cap the birth is dropped before any random number is drawn, so the sequence does not
    // advance.
    if (static_cast<int>(particles_.size()) >= cap) return;
    if (rng_ == 0) Seed();  // emitting before the object was ever active

    Vector3 pos, dir(0, 0, 1);
    if (shape.enabled) {
        const float radius = std::max(0.0f, shape.radius);
        switch (shape.shapeType) {
            case ParticleShapeType::Cone: {
                // Uniform over the disc; the heading leans out in proportion to the distance
                // from the centre, so the spray widens like a cone of `angle`.
                const float r = std::sqrt(Random01());
                const float phi = Random01() * 2 * Mathf::PI;
                pos = Vector3(std::cos(phi) * r * radius, std::sin(phi) * r * radius, 0);
                // At 45 degrees the tangent is 1, so a rim particle (r = 1) leans 45 degrees and
                // one at r = 0.5 about 27. The clamp stays short of 90, where the tangent blows
                // up. The lean uses r before scaling, so a zero radius still sprays.
                const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                dir = Vector3(std::cos(phi) * r * spread, std::sin(phi) * r * spread, 1).normalized();
                break;
            }
            case ParticleShapeType::Sphere: {
                // Uniform height and uniform angle together give directions spread evenly over the
                // sphere.
                const float z = Random01() * 2 - 1;
                const float phi = Random01() * 2 * Mathf::PI;
                const float s = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = Vector3(s * std::cos(phi), s * std::sin(phi), z);
                // Volume grows with the cube of the radius, so the cube root fills the ball
                // evenly: a draw of 0.125 lands at half the radius.
                pos = dir * (radius * std::cbrt(Random01()));
                break;
            }
            case ParticleShapeType::Point:
                break;
        }
    }

    Particle p;
    // The floor keeps age divided by lifetime finite. Lifetime, speed and size draw in this order;
    // changing it changes what a fixed randomSeed produces.
    p.lifetime = std::max(1e-3f, main.startLifetime.At(Random01()));
    const float speed = main.startSpeed.At(Random01());
    p.startSize = std::max(0.0f, main.startSize.At(Random01()));
    p.size = p.startSize;
    p.startColor = main.startColor;
    p.color = p.startColor;
    // World-space particles are placed once, at birth, and ignore later emitter movement; local
    // ones stay relative to the object and follow it.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(pos);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    dt *= std::max(0.0f, main.simulationSpeed);
    // Written as a negation so that a NaN step is rejected too.
    if (!(dt > 0)) return;

    // Age and move what exists before emitting, so a new particle starts at its birth point.
    Vector3 gravity(0, -kGravity * main.gravityModifier, 0);
    // Local velocities live in the object's frame, so gravity is turned into it and still pulls
    // down in the world when the emitter is tilted.
    if (main.simulationSpace == ParticleSimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which is cheap but does not keep order. The index
            // stays put so the moved particle is stepped too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float life = p.age / p.lifetime;
        // Size and colour are computed from the birth values, not the current ones, so the curves
        // do not compound from step to step.
        p.size = sizeOverLifetime.enabled ? p.startSize * std::max(0.0f, sizeOverLifetime.size.Evaluate(life)) : p.startSize;
        p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(life) : p.startColor;
        ++i;
    }

    if (!playing_) return;
    float emitTime = dt;
    cycleTime_ += dt;
    const float duration = std::max(main.duration, 1e-3f);
    if (cycleTime_ >= duration) {
        if (main.loop) {
            cycleTime_ = std::fmod(cycleTime_, duration);
        } else {
            // Only the part of the step inside the cycle emits: with duration 5, going from 4.9 by
            // 0.3 leaves 0.1. Pinning the time to the duration makes this zero on later steps.
            emitTime = std::max(0.0f, dt - (cycleTime_ - duration));
            cycleTime_ = duration;
            emitting_ = false;
        }
    }

    if (emission.enabled && (emitting_ || emitTime > 0)) {
        Reserve();
        emitDebt_ += std::max(0.0f, emission.rateOverTime) * emitTime;
        if (emission.rateOverDistance > 0) {
            const Vector3 here = transform()->position();
            // The first step after Play only records the position, since there is no earlier one
            // to measure from.
            if (haveEmitterPosition_) distanceDebt_ += Vector3::Distance(here, lastEmitterPosition_) * emission.rateOverDistance;
            lastEmitterPosition_ = here;
            haveEmitterPosition_ = true;
        }
        const float total = emitDebt_ + distanceDebt_;
        const int count = static_cast<int>(total);
        // The fraction carries over so low rates still emit: rate 10 with steps of 0.25 owes 2.5,
        // emits 2, then owes 3 and emits 3.
        const float spare = total - static_cast<float>(count);
        for (int i = 0; i < count; ++i) EmitOne();
        emitDebt_ = spare;
        distanceDebt_ = 0;
    }

    // Tested after emission, so particles born in the final step keep the system playing.
    if (!emitting_) {
        // A finished cycle of a non-looping system: it stays "playing" while particles live.
        if (particles_.empty()) playing_ = false;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::Inspect(Inspector& in) {
    in.Field("isPlaying", playing_);
    in.Field("isEmitting", emitting_);
    in.Field("particleCount", particleCount());
    in.Field("rateOverTime", emission.rateOverTime);
    in.Field("maxParticles", main.maxParticles);
    in.Field("worldSpace", main.simulationSpace == ParticleSimulationSpace::World);
}

}  // namespace engine
