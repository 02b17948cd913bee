#pragma once
// A safety net for anything that can fall out of a level: a vehicle that rides off an edge, a
// ragdoll thrown over a barrier, a walker through a gap in the colliders. The component keeps
// the last place where its object stood on solid ground and, once the tracked point drops below
// `fallLimit`, puts the whole object back there at rest and raises onRecovered. It knows nothing
// of what the object is: an owner with state of its own to reset listens to the event.
//
// Safe place: every `sampleInterval` seconds of game time (and when the component starts), a ray
// straight down from `probeLift` above the tracked point looks for ground within `groundDistance`
// of the point on `groundLayers`, leaving out triggers and the object's own colliders; ground no
// steeper than `maxSlope` degrees makes the tracked point's position the new safe place. Until a
// sample finds ground, the place where the tracked point started counts as safe.
//
// Put back: every rigid body of the object (itself and its children) moves by the same offset,
// so the joints of a ragdoll keep their shape, and loses its velocities; an object without a body
// moves its transform. The tracked point then stands `putBackLift` above the safe place. Rotations
// are left as they are.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"

namespace engine {

class Transform;

class FallRecovery final : public Component {
public:
    // ---- authored ----
    Ref<Transform> tracked;           // the point that falls (a ragdoll's hips); this object when unset
    float fallLimit = -25.0f;         // world height below which the object is out of the level, m
    int groundLayers = Physics::DefaultRaycastLayers;
    float groundDistance = 1.5f;      // m below the tracked point that still counts as standing on ground
    float probeLift = 0.5f;           // m above the tracked point where the ray starts
    float maxSlope = 40.0f;           // degrees; steeper ground is no place to be put back on
    float sampleInterval = 0.25f;     // s of game time between looks at the ground
    float putBackLift = 0.2f;         // m above the safe place where the tracked point lands
    Event<> onRecovered;

    // ---- state ----
    Vector3 safePlace;                // where the tracked point last stood on ground (put back here, lifted)
    bool foundGround = false;         // a sample has found ground (else safePlace is the start)
    int recoveries = 0;

    // Looks at the ground under the tracked point now; true (and a new safe place) on safe ground.
    bool SampleGround();
    // Puts the object back at the safe place now, whatever its height.
    void Recover();

    void Start() override;
    void FixedUpdate() override;
    void Inspect(Inspector& in) override;

private:
    Transform* Tracked() const;
    float sinceSample_ = 0;
};

}  // namespace engine
