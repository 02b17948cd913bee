#pragma once
// Private to engine/physics: the Bullet side of the components and of the physics world.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// ---- conversions ---------------------------------------------------------------------------

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// ---- collision groups ----------------------------------------------------------------------
// Our groups reuse Bullet's standard filter bits, so objects that engine packages add with
// Bullet's defaults (a character's ghost, a vehicle) meet our world the usual way.
enum : int {
    kGroupDynamic = btBroadphaseProxy::DefaultFilter,      // 1
    kGroupStatic = btBroadphaseProxy::StaticFilter,        // 2
    kGroupKinematic = btBroadphaseProxy::KinematicFilter,  // 4
    kGroupTriggerStatic = btBroadphaseProxy::SensorTrigger,  // 16: triggers without a body
    kGroupTriggerBody = 1 << 6,                            // triggers carried by a body
    kMaskDynamic = -1,
    kMaskStatic = ~(kGroupStatic | kGroupKinematic | kGroupTriggerStatic),
    kMaskKinematic = ~(kGroupStatic | kGroupKinematic),
    kMaskTriggerStatic = ~(kGroupStatic | kGroupTriggerStatic),
    kMaskTriggerBody = -1,
};

// btCollisionObject::userIndex tells our objects apart from the ones packages add.
enum ObjectKind : int { kKindStatic = 0x5a71c, kKindTrigger = 0x7a19e, kKindBody = 0xb0d1e };

// ---- component states ----------------------------------------------------------------------

struct WorldState;

struct ColliderState {
    enum class Role { None, Static, Trigger, Child };
    Role role = Role::None;
    bool registered = false;
    bool dirty = true;        // attachment or role must be worked out again
    bool shapeDirty = true;   // dimensions changed: the shape is rebuilt
    uint64_t serial = 0;      // fresh each time the collider enters the world
    uint64_t seenVersion = ~0ull;
    const Transform* transform = nullptr;  // its object's, set on registering (it never changes)
    btCollisionShape* shape = nullptr;    // owned
    Vector3 shapeScale;                   // the world scale the shape was built for
    btCollisionObject* object = nullptr;  // owned; Static (btCollisionObject) or Trigger (btGhostObject)
    bool objectIsGhost = false;
    bool objectInWorld = false;
    Rigidbody* body = nullptr;  // the attached body (Child; also Static/Trigger below a body)
    int childIndex = -1;
    // The world whose contact pairs last named this collider, and at which step: a collider
    // destroyed while named there clears itself out of them (pairs hold plain pointers).
    WorldState* pairedIn = nullptr;
    uint64_t pairedAtStep = 0;

    ~ColliderState();
};

struct BodyState {
    btRigidBody* body = nullptr;          // owned
    btCompoundShape* compound = nullptr;  // owned
    std::vector<Collider*> children;      // compound order
    bool direct = false;                  // one child at the body's origin: its shape is used as is
    bool registered = false;
    bool inWorld = false;
    bool dirty = true;        // shape, mass or kind must be rebuilt
    bool fresh = true;        // entering the world: take the pending velocities
    uint64_t serial = 0;
    uint64_t seenVersion = ~0ull;
    Transform* transform = nullptr;  // its object's, set on registering (it never changes)
    Vector3 scale = Vector3::one();
    Vector3 comOffset;        // centre of mass from the transform origin, body axes, metres
    Vector3 inertia = Vector3::one();
    int depth = 0;
    int group = 0, mask = 0;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    bool movedThisStep = false;
    Vector3 prevPosition, currPosition;
    Quaternion prevRotation, currRotation;
    Vector3 preStepVelocity, preStepAngularVelocity;
    btVector3 lastOrigin{0, 0, 0};  // centre-of-mass pose last written to the transform
    btQuaternion lastRotation{0, 0, 0, 1};

    ~BodyState();
};

// ---- per-step contact data -------------------------------------------------------------------

// One touching manifold of the step, read straight from the dispatcher when the pairs are built.
struct RawContact {
    uint64_t lo = 0, hi = 0;  // collider serials, lo < hi
    Collider* a = nullptr;    // serial lo
    Collider* b = nullptr;
    const btPersistentManifold* manifold = nullptr;
    uint32_t order = 0;  // the manifold's place in the dispatcher: ties keep it
    bool swap = false;   // a is the manifold's body 1
    bool trigger = false;
};

// The colliders are plain pointers: a collider destroyed while a pair names it clears itself
// from the current and previous pairs (WorldState::ForgetPairsOf), so they read null, as a
// handle would, instead of pointing at a freed collider.
struct PairRecord {
    uint64_t lo = 0, hi = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    uint32_t first = 0, count = 0;
    Vector3 impulse;
    Vector3 relativeVelocity;  // b minus a
};

enum class EventKind : uint8_t { Enter, Stay, Exit };

struct PhysicsEvent {
    EventKind kind = EventKind::Enter;
    uint32_t pair = 0;     // index into the current pairs (Enter, Stay) or the previous ones (Exit)
    bool fromPrevious = false;
};

// ---- the world -----------------------------------------------------------------------------

struct WorldState {
    explicit WorldState(PhysicsWorld& owner);
    ~WorldState();

    PhysicsWorld& owner;

    // settings
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = false;
    bool autoSyncTransforms = true;
    // The world's pose clock at the end of the last SyncTransforms (see World::poseClock).
    uint64_t syncedAtPoseClock = 0;
    bool poseClockValid = false;
    std::array<std::string, 32> layerNames;
    std::array<uint32_t, 32> layerCollides;  // bit j of entry i: layers i and j collide

    // Bullet
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btSphereShape> querySphere;
    std::unique_ptr<btCollisionObject> queryObject;

    // registered components, in registration order
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody*> writeOrder;  // parents before children
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    std::vector<Ref<Collider>> dirtyColliders;
    bool topologyDirty = false;
    bool jointsDirty = false;
    bool orderDirty = false;
    uint64_t nextSerial = 1;
    uint64_t steps = 0;
    float fixedDt = 0.02f;  // the last step's length (joint break thresholds)
    int staticCount = 0, triggerCount = 0;

    // contact bookkeeping, reused every step
    std::vector<ContactPoint> contacts, flipped;
    std::vector<RawContact> raw;
    std::vector<PairRecord> pairs, previous;
    std::vector<PhysicsEvent> events;

    // query scratch
    struct QueryHit {
        float fraction;
        RaycastHit hit;
    };
    std::vector<QueryHit> queryHits;
    std::vector<Collider*> queryColliders;
    std::vector<Collider*> scratchColliders;

    // ---- topology (physics_topology.cpp) ----
    void RegisterBody(Rigidbody* rb);
    void UnregisterBody(Rigidbody* rb);
    void RegisterCollider(Collider* c);
    void UnregisterCollider(Collider* c);
    void MarkColliderDirty(Collider* c, bool shapeChanged = false);
    void MarkSubtreeDirty(Rigidbody* rb);
    void SyncTopology();
    void DetachCollider(Collider* c);
    void AttachCollider(Collider* c);
    void EnsureShape(Collider* c, const Vector3& scale);
    void RebuildBody(Rigidbody* rb);
    void RemoveBodyFromWorld(Rigidbody* rb);
    void RemoveJointsOf(Rigidbody* rb);
    void RemoveJoint(Joint* j);
    void BuildJoints();
    void UpdateWriteOrder();
    Rigidbody* FindBody(const Collider* c) const;
    void ApplyBodySettings(Rigidbody* rb);
    void RefreshMaterialCallback(Collider* c);
    void RefreshBodyMaterialCallback(Rigidbody* rb);
    void RefilterAll();

    // ---- transforms and forces (physics_sync.cpp) ----
    void SyncTransformsIn();
    void PlaceStaticObject(Collider* c);
    void TeleportBody(Rigidbody* rb);
    void ApplyMovesAndForces(float dt);
    void WriteBack();
    void WriteBackBody(const Rigidbody* rb, BodyState& bs, Transform* t);
    static void WriteBodyPose(BodyState& bs, Transform* t, const btVector3& origin, const btQuaternion& r);
    btTransform BodyTransformFromPose(const Rigidbody* rb, const Vector3& p, const Quaternion& q) const;
    btTransform ChildLocalTransform(const Rigidbody* rb, const Collider* c) const;
    static btTransform ColliderWorldTransform(const Collider* c);

    // ---- events (physics_events.cpp) ----
    void CollectContacts();
    void DispatchEvents();
    bool PairStillValid(const PairRecord& p) const;
    void ForgetPairsOf(const Collider* c);
    void SendTriggers(EventKind kind, const PairRecord& p);
    void SendCollisions(EventKind kind, const PairRecord& p);
    void CheckBrokenJoints();

    // ---- queries (physics_queries.cpp) ----
    bool TriggersHit(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }
    void CollectSphereOverlaps(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                               std::vector<Collider*>& out);

    // ---- lookups ----
    bool MayCollide(const btCollisionObject* a, const btCollisionObject* b) const;
    static int LayerOf(const btCollisionObject* o);
    // The collider behind a Bullet object and a shape index (the compound child, or -1).
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static Rigidbody* BodyOfObject(const btCollisionObject* o);
    // The attached body of a collider as physics sees it (null for static geometry).
    static Rigidbody* AttachedBody(const Collider* c);
    static ColliderState* StateOf(const Collider* c) { return c->state_; }
    static BodyState* StateOf(const Rigidbody* rb) { return rb->state_; }
    static const PhysicMaterial& MaterialOf(const Collider* c) { return c->material_; }
};

inline bool IsOurs(const btCollisionObject* o) {
    const int k = o->getUserIndex();
    return k == kKindStatic || k == kKindTrigger || k == kKindBody;
}

// Two colliders with the default material meet at its friction and bounce unchanged (their
// average). Bullet's own rule, the product of the two objects' values, gives exactly that when
// each of our objects carries the square root of the default friction (it squares back to the
// same float) and no restitution: such pairs need no material callback. Only objects with a
// collider of another material ask for it (MaterialCallbackFlag).
bool IsPlainMaterial(const PhysicMaterial& m);
float PlainObjectFriction();
int MaterialCallbackFlag(bool anyOtherMaterial);

// Contact-added hook: combines the two colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                      const btCollisionObjectWrapper* w1, int partId1, int index1);

// Bullet's ray walk over the broadphase, with exact answers for boxes, spheres and capsules
// (physics_rays.cpp); hits go to cb as they would from btCollisionWorld::rayTest.
void RayTest(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb);
// True when RayTest meets this object's shapes only with the closed-form tests, which already
// pass over a shape the ray starts inside: no separate start-inside check is needed.
bool RayTestSkipsStartsInside(const btCollisionObject* o);

constexpr float kContactOffset = 0.01f;  // m: contacts closer than this count as touching
constexpr float kMaxQueryDistance = 1.0e4f;

}  // namespace engine::detail
