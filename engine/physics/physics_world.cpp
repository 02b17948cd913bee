/*
 * Builds and tears down the Bullet world behind a PhysicsWorld, decides which broadphase pairs may
 * exist, and drives the fixed step. PhysicsWorld is a thin front over one detail::WorldState,
 * which holds the lists of bodies, colliders and joints, the layer matrix and the dirty flags.
 * Joint and mass changes set those flags; SyncTopology followed by SyncTransformsIn then brings
 * Bullet up to date, at the start of a fixed step or when SyncTransforms is called. Bullet objects
 * lead back to their components through the user index (the kind) and the user pointer, and the
 * layer and same-body tests rely on both.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace detail {

namespace {
// Broadphase pairs: Bullet's group and mask test, then our layer matrix, and never two parts of
// one body (a trigger carried by a body does not see that body).
class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const WorldState& s) : s_(s) {}
    // Bullet asks this when two boxes begin to overlap, not on every step, so a later change to
    // the rules needs the existing pairs filtered again (see RefilterAll in IgnoreLayerCollision).
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        return s_.MayCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const WorldState& s_;
};
}  // namespace

WorldState::WorldState(PhysicsWorld& o) : owner(o) {
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    // One 32-bit row per layer with all bits set: every layer starts out colliding with every
    // other and with itself.
    layerCollides.fill(~0u);

    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<OverlapFilter>(*this);
    // The pair cache keeps a bare pointer, so the filter has to stay alive for as long as the
    // broadphase can create pairs.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(ToBt(gravity));
    // Static geometry and resting triggers keep their boxes; we refresh the ones we move.
    world->setForceUpdateAllAabbs(false);
    querySphere = std::make_unique<btSphereShape>(0.5f);
    queryObject = std::make_unique<btCollisionObject>();
    queryObject->setCollisionShape(querySphere.get());
    // A pure function of the two colliders' materials, the same for every world.
    gContactAddedCallback = &CombineMaterials;
}

WorldState::~WorldState() {
    // Colliders that outlive the world must not reach back into its pairs.
    for (const std::vector<PairRecord>* list : {&pairs, &previous})
        for (const PairRecord& p : *list)
            for (Collider* c : {p.a, p.b})
                if (c && StateOf(c)->pairedIn == this) StateOf(c)->pairedIn = nullptr;
    // Bullet needs constraints out before bodies, and everything out before the world goes.
    for (Joint* j : joints) RemoveJoint(j);
    for (Rigidbody* rb : bodies) RemoveBodyFromWorld(rb);
    for (Collider* c : colliders) {
        ColliderState* cs = StateOf(c);
        // A collider that is part of a body may have no object of its own in the world, hence both
        // tests.
        if (cs->object && cs->objectInWorld) world->removeCollisionObject(cs->object);
        cs->objectInWorld = false;
        cs->registered = false;
        // Components can outlive the world, so their back pointers are cleared here and for bodies
        // and joints below.
        c->system_ = nullptr;
    }
    for (Rigidbody* rb : bodies) {
        StateOf(rb)->registered = false;
        rb->system_ = nullptr;
    }
    for (Joint* j : joints) j->system_ = nullptr;
}

// Objects of unknown kind, a missing GameObject and layers outside 0..31 all count as layer 0,
// which keeps the row index and the shift in MayCollide in range.
int WorldState::LayerOf(const btCollisionObject* o) {
    const GameObject* go = nullptr;
    switch (o->getUserIndex()) {
        case kKindBody: go = static_cast<const Rigidbody*>(o->getUserPointer())->gameObject(); break;
        case kKindStatic:
        case kKindTrigger: go = static_cast<const Collider*>(o->getUserPointer())->gameObject(); break;
        default: return 0;
    }
    const int layer = go ? go->layer() : 0;
    return (layer >= 0 && layer < 32) ? layer : 0;
}

Rigidbody* WorldState::BodyOfObject(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case kKindBody: return static_cast<Rigidbody*>(o->getUserPointer());
        case kKindStatic:
        case kKindTrigger: return StateOf(static_cast<const Collider*>(o->getUserPointer()))->body;
        default: return nullptr;
    }
}

// For a body, childIndex is the position in its children list: with three children, 2 gives the
// last one, while -1 or 3 falls back to the first. A direct body ignores the index. Null means an
// unknown kind or a body without colliders.
Collider* WorldState::ColliderOf(const btCollisionObject* o, int childIndex) {
    switch (o->getUserIndex()) {
        case kKindStatic:
        case kKindTrigger: return static_cast<Collider*>(o->getUserPointer());
        case kKindBody: {
            const BodyState* bs = StateOf(static_cast<const Rigidbody*>(o->getUserPointer()));
            if (bs->children.empty()) return nullptr;
            if (bs->direct || childIndex < 0 || childIndex >= static_cast<int>(bs->children.size()))
                return bs->children.front();
            return bs->children[static_cast<size_t>(childIndex)];
        }
        default: return nullptr;
    }
}

Rigidbody* WorldState::AttachedBody(const Collider* c) {
    const ColliderState* cs = StateOf(c);
    return cs ? cs->body : nullptr;
}

bool WorldState::MayCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    // Objects that other packages added are left to Bullet's own group and mask test.
    if (!IsOurs(a) || !IsOurs(b)) return true;
    const int la = LayerOf(a), lb = LayerOf(b);
    // Reads only a's row, which is enough because IgnoreLayerCollision keeps the matrix symmetric.
    if (((layerCollides[static_cast<size_t>(la)] >> lb) & 1u) == 0) return false;
    const Rigidbody* ba = BodyOfObject(a);
    // Two objects without a body both give null; that must not count as the same body, hence the
    // test of ba first.
    return !(ba && ba == BodyOfObject(b));
}

ColliderState::~ColliderState() {
    // The collision object points at the shape, so it goes first; the body and its compound below
    // follow the same order.
    delete object;
    delete shape;
}

BodyState::~BodyState() {
    delete body;
    delete compound;
}

}  // namespace detail

// ---- PhysicsWorld --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<detail::WorldState>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    s_->SyncTopology();
    s_->SyncTransformsIn();
    s_->ApplyMovesAndForces(dt);
    // Exactly one Bullet step of the fixed dt: the same inputs give the same trajectory.
    s_->world->stepSimulation(dt, 0);
    // Counted before the callbacks run, so stepCount() read inside one already includes this step.
    // Poses are also written back by then.
    ++s_->steps;
    s_->CheckBrokenJoints();
    s_->WriteBack();
    s_->CollectContacts();
    s_->DispatchEvents();
}

void PhysicsWorld::SyncTransforms() {
    // Queries sync before they look. When no transform of this world was written since the
    // last sync and no body or collider came or went, there is nothing to carry over.
    const bool unmoved = world_ && s_->syncedAtPoseClock == world_->poseClock() && s_->poseClockValid;
    // Without a world there is no pose clock to compare, so unmoved stays false and each call does
    // the full sync.
    if (unmoved && !s_->topologyDirty) return;
    s_->SyncTopology();
    s_->SyncTransformsIn();
    if (world_) {
        s_->syncedAtPoseClock = world_->poseClock();
        s_->poseClockValid = true;
    }
}

Vector3 PhysicsWorld::gravity() const { return s_->gravity; }

void PhysicsWorld::setGravity(const Vector3& g) {
    if (!detail::Finite(g)) {
        Log::Warning("Physics gravity must be finite; keeping the old value");
        return;
    }
    s_->gravity = g;
    s_->world->setGravity(detail::ToBt(g));
    // Bullet's setGravity overwrites the gravity of active bodies and skips sleeping ones, so each
    // body's own settings are applied again afterwards.
    for (Rigidbody* rb : s_->bodies) s_->ApplyBodySettings(rb);
}

bool PhysicsWorld::queriesHitTriggers() const { return s_->queriesHitTriggers; }
void PhysicsWorld::setQueriesHitTriggers(bool value) { s_->queriesHitTriggers = value; }
bool PhysicsWorld::autoSyncTransforms() const { return s_->autoSyncTransforms; }
void PhysicsWorld::setAutoSyncTransforms(bool value) { s_->autoSyncTransforms = value; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning(Log::Str("IgnoreLayerCollision: layers must be 0..31 (got ", a, ", ", b, ")"));
        return;
    }
    auto& m = s_->layerCollides;
    // Both rows change together. Ignoring layers 2 and 5 clears bit 5 (value 32) in row 2 and bit
    // 2 (value 4) in row 5.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    const uint32_t beforeA = m[static_cast<size_t>(a)];
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~bitB;
        m[static_cast<size_t>(b)] &= ~bitA;
    } else {
        m[static_cast<size_t>(a)] |= bitB;
        m[static_cast<size_t>(b)] |= bitA;
    }
    // Row a alone shows whether anything changed, since row b mirrors it; a repeated call skips
    // the refilter.
    if (m[static_cast<size_t>(a)] != beforeA) s_->RefilterAll();
}

// Layers outside 0..31 collide with nothing, so they are reported as ignored.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((s_->layerCollides[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty names, so an empty query would otherwise match the first of them.
    // With duplicate names the lowest layer wins.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (s_->layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
    if (layer < 0 || layer > 31) return {};
    return s_->layerNames[static_cast<size_t>(layer)];
}

// Renaming leaves collisions alone, because the matrix goes by layer number.
void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Warning(Log::Str("SetLayerName: layer ", layer, " is outside 0..31"));
        return;
    }
    s_->layerNames[static_cast<size_t>(layer)] = std::move(name);
}

int PhysicsWorld::bodyCount() const {
    int n = 0;
    // The list also holds registered bodies that are not in the dynamics world at the moment, so
    // its size would be too high.
    for (const Rigidbody* rb : s_->bodies)
        if (detail::WorldState::StateOf(rb)->inWorld) ++n;
    return n;
}
int PhysicsWorld::staticColliderCount() const { return s_->staticCount; }
int PhysicsWorld::triggerCount() const { return s_->triggerCount; }
uint64_t PhysicsWorld::stepCount() const { return s_->steps; }
btDiscreteDynamicsWorld* PhysicsWorld::dynamicsWorld() const { return s_->world.get(); }

void PhysicsWorld::Register(Rigidbody* body) { s_->RegisterBody(body); }
void PhysicsWorld::Unregister(Rigidbody* body) { s_->UnregisterBody(body); }
void PhysicsWorld::BodySettingsChanged(Rigidbody* body) { s_->ApplyBodySettings(body); }
void PhysicsWorld::MassPropertiesChanged(Rigidbody* body) {
    detail::BodyState* bs = detail::WorldState::StateOf(body);
    if (!bs || !bs->registered) return;
    // Nothing is recomputed here. The body waits for the next SyncTopology, and topologyDirty
    // keeps SyncTransforms from returning early before that.
    bs->dirty = true;
    s_->topologyDirty = true;
}
void PhysicsWorld::Register(Collider* collider) { s_->RegisterCollider(collider); }
void PhysicsWorld::Unregister(Collider* collider) { s_->UnregisterCollider(collider); }
void PhysicsWorld::ColliderChanged(Collider* collider) { s_->MarkColliderDirty(collider, true); }
void PhysicsWorld::MaterialChanged(Collider* collider) { s_->RefreshMaterialCallback(collider); }
void PhysicsWorld::TeleportBody(Rigidbody* body) { s_->TeleportBody(body); }

void PhysicsWorld::Register(Joint* joint) {
    // Registering twice keeps a single entry; the flags below leave the constraint itself to the
    // next topology sync.
    if (std::find(s_->joints.begin(), s_->joints.end(), joint) == s_->joints.end()) s_->joints.push_back(joint);
    joint->system_ = this;
    s_->jointsDirty = true;
    s_->topologyDirty = true;
}

void PhysicsWorld::Unregister(Joint* joint) {
    // The constraint leaves Bullet while the joint is still listed; only then are the entry and
    // the back pointer dropped.
    s_->RemoveJoint(joint);
    s_->joints.erase(std::remove(s_->joints.begin(), s_->joints.end(), joint), s_->joints.end());
    joint->system_ = nullptr;
}

// The old constraint goes at once, but the joint stays in the list so that the next topology sync
// can build it again with the new settings.
void PhysicsWorld::JointChanged(Joint* joint) {
    s_->RemoveJoint(joint);
    s_->jointsDirty = true;
    s_->topologyDirty = true;
}

}  // namespace engine
