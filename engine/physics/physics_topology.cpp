// Which Bullet objects exist: components entering and leaving the world, colliders finding the
// body they belong to, compound shapes, mass properties and joint constraints. Work is done
// lazily, before the next step or query, so a burst of changes (a prefab instantiated, a
// vehicle shown) rebuilds each body once.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine::detail {

namespace {
// Removes the first match and keeps the order of the rest, so writeOrder stays sorted after a body
// leaves. A value that is not in the list changes nothing.
template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

// Counts the parents: 0 for a root, 2 for a grandchild. A parent's depth is thus smaller than its
// child's, which is what UpdateWriteOrder sorts by.
int DepthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

bool SameScale(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

// ---- registration ----------------------------------------------------------------------------

void WorldState::RegisterBody(Rigidbody* rb) {
    // UnregisterBody keeps the state, so a body that comes back finds its Bullet body and compound
    // again and RebuildBody reuses them.
    if (!rb->state_) rb->state_ = new BodyState();
    BodyState& bs = *rb->state_;
    if (bs.registered) return;
    bs.registered = true;
    bs.serial = nextSerial++;
    bs.dirty = true;
    // Tells RebuildBody to start from the pending velocities and not from those left in an old
    // Bullet body.
    bs.fresh = true;
    bs.transform = rb->transform();
    rb->system_ = &owner;
    bodies.push_back(rb);
    orderDirty = true;
    topologyDirty = true;
    jointsDirty = true;
    // Colliders below may so far be static or belong to a body further up; marking them makes
    // SyncTopology ask FindBody again.
    MarkSubtreeDirty(rb);
}

void WorldState::UnregisterBody(Rigidbody* rb) {
    BodyState* bs = rb->state_;
    if (!bs || !bs->registered) return;
    // Joints go first: a Bullet constraint holds references to its bodies, so it must be gone
    // before a body leaves the world.
    RemoveJointsOf(rb);
    RemoveBodyFromWorld(rb);
    // Its colliders now belong to a body further up, or become static geometry.
    for (Collider* c : colliders) {
        // The walk goes over colliders and not bs->children, because a carried trigger has this
        // body set without being in children, and because DetachCollider shrinks children as it
        // goes.
        if (StateOf(c)->body == rb) {
            DetachCollider(c);
            MarkColliderDirty(c);
        }
    }
    bs->children.clear();
    bs->registered = false;
    bs->fresh = true;
    bs->dirty = true;
    bs->hasMovePosition = bs->hasMoveRotation = false;
    // A hidden body comes back at rest, where its transform is then.
    rb->pendingVelocity_ = Vector3::zero();
    rb->pendingAngularVelocity_ = Vector3::zero();
    rb->ClearForces();
    EraseValue(bodies, rb);
    // Taken out at once, so WriteBack does not reach the body before the next sync. The others
    // keep their order, so no new sort is needed.
    EraseValue(writeOrder, rb);
    rb->system_ = nullptr;
    jointsDirty = true;
    topologyDirty = true;
}

void WorldState::RegisterCollider(Collider* c) {
    if (!c->state_) c->state_ = new ColliderState();
    ColliderState& cs = *c->state_;
    if (cs.registered) return;
    cs.registered = true;
    cs.serial = nextSerial++;
    cs.dirty = true;
    cs.transform = c->transform();
    c->system_ = &owner;
    colliders.push_back(c);
    dirtyColliders.emplace_back(c);
    topologyDirty = true;
}

void WorldState::UnregisterCollider(Collider* c) {
    ColliderState* cs = c->state_;
    if (!cs || !cs->registered) return;
    // Comes before the fields are reset, since it reads the role and the body to know what to
    // undo. An entry left in dirtyColliders is skipped later by the registered check.
    DetachCollider(c);
    cs->registered = false;
    cs->serial = 0;
    cs->body = nullptr;
    EraseValue(colliders, c);
    c->system_ = nullptr;
}

void WorldState::MarkColliderDirty(Collider* c, bool shapeChanged) {
    ColliderState* cs = c->state_;
    if (!cs || !cs->registered) return;
    // The flag is raised here but never lowered, so a later call without a shape change cannot
    // cancel a pending one.
    if (shapeChanged) cs->shapeDirty = true;
    // A clear flag allows adding without a search. A set flag alone does not prove that the
    // collider is listed, so then the list is searched and a missing entry added.
    if (!cs->dirty) {
        cs->dirty = true;
        dirtyColliders.emplace_back(c);
    } else if (std::find(dirtyColliders.begin(), dirtyColliders.end(), Ref<Collider>(c)) == dirtyColliders.end()) {
        dirtyColliders.emplace_back(c);
    }
    topologyDirty = true;
}

void WorldState::RefreshMaterialCallback(Collider* c) {
    ColliderState* cs = c->state_;
    if (!cs || !cs->registered) return;
    // Bullet keeps the callback flag on the collision object, and a child shares its body's
    // object. The body therefore decides for all its children together.
    if (cs->role == ColliderState::Role::Child) {
        if (cs->body) RefreshBodyMaterialCallback(cs->body);
        return;
    }
    if (!cs->object) return;
    const int flags = cs->object->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    cs->object->setCollisionFlags(flags | MaterialCallbackFlag(!IsPlainMaterial(MaterialOf(c))));
}

void WorldState::RefreshBodyMaterialCallback(Rigidbody* rb) {
    BodyState* bs = rb->state_;
    if (!bs || !bs->body) return;
    bool anyOther = false;
    // One child with a material that is not plain is enough to turn the callback on for the whole
    // body.
    for (const Collider* c : bs->children) anyOther = anyOther || !IsPlainMaterial(MaterialOf(c));
    const int flags = bs->body->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    bs->body->setCollisionFlags(flags | MaterialCallbackFlag(anyOther));
}

void WorldState::MarkSubtreeDirty(Rigidbody* rb) {
    if (!rb->gameObject()) return;
    scratchColliders.clear();
    rb->gameObject()->GetComponentsInChildren<Collider>(scratchColliders, false);
    for (Collider* c : scratchColliders) MarkColliderDirty(c);
}

// Finds the nearest registered body, starting at the collider's own object. An unregistered body
// is passed over: with C below B below A, hiding B hands the colliders of C to A.
Rigidbody* WorldState::FindBody(const Collider* c) const {
    if (c->isMesh()) return nullptr;  // meshes are static geometry wherever they sit
    for (Transform* t = c->transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->state_ && rb->state_->registered) return rb;
    }
    return nullptr;
}

// ---- the sync --------------------------------------------------------------------------------

void WorldState::SyncTopology() {
    // The order of the phases matters. Colliders first settle their roles and mark the bodies they
    // leave or join, then those bodies are rebuilt, and joints come last because they need bodies
    // that are in the world and a rebuild removes the joints tied to it.
    if (!topologyDirty) return;
    topologyDirty = false;
    for (size_t i = 0; i < dirtyColliders.size(); ++i) {
        Collider* c = dirtyColliders[i].get();
        if (!c) continue;
        ColliderState* cs = c->state_;
        // A collider can be listed twice, for example after leaving and coming back before a sync.
        // The first entry clears dirty, so the second is skipped here.
        if (!cs || !cs->registered || !cs->dirty) continue;
        cs->dirty = false;
        Rigidbody* body = FindBody(c);
        using Role = ColliderState::Role;
        // Being a trigger wins over having a body: a trigger below a body stays an object of its
        // own, and cs->body merely records who carries it.
        const Role role = c->isTrigger() ? Role::Trigger : (body ? Role::Child : Role::Static);
        const Vector3 scale = c->transform()->lossyScale();
        const bool reshape = cs->shapeDirty || !cs->shape || !SameScale(scale, cs->shapeScale);
        // Nothing that matters has changed, so the collider stays attached and its body is spared
        // a rebuild.
        if (cs->role == role && cs->body == body && !reshape) continue;
        // Must run before the new role and body are stored, since it undoes the old ones, and
        // before EnsureShape, which may delete the shape that Bullet still uses.
        DetachCollider(c);
        EnsureShape(c, scale);
        if (!cs->shape) continue;  // nothing to collide with (a mesh without triangles)
        cs->body = body;
        cs->role = role;
        AttachCollider(c);
    }
    dirtyColliders.clear();
    if (orderDirty) UpdateWriteOrder();
    for (Rigidbody* rb : bodies)
        if (rb->state_->dirty) RebuildBody(rb);
    if (jointsDirty) BuildJoints();
}

void WorldState::EnsureShape(Collider* c, const Vector3& scale) {
    ColliderState& cs = *c->state_;
    if (cs.shape && !cs.shapeDirty && SameScale(scale, cs.shapeScale)) return;
    // Detached already, so nothing in Bullet still points at the old shape.
    delete cs.shape;
    cs.shape = c->CreateShape(scale);
    // Contact callbacks find the collider from the shape Bullet met (see CombineMaterials).
    if (cs.shape) cs.shape->setUserPointer(c);
    cs.shapeScale = scale;
    cs.shapeDirty = false;
    // A detached object is kept for AttachCollider to use again, so it must not go on pointing at
    // the deleted shape.
    if (cs.object) cs.object->setCollisionShape(cs.shape);
}

void WorldState::DetachCollider(Collider* c) {
    ColliderState& cs = *c->state_;
    using Role = ColliderState::Role;
    switch (cs.role) {
        case Role::Child: {
            Rigidbody* rb = cs.body;
            BodyState& bs = *rb->state_;
            // Out of the world while its shape changes; the rebuild puts it back before the step.
            RemoveJointsOf(rb);
            RemoveBodyFromWorld(rb);
            // A direct body points straight at the collider's shape, which may be deleted next, so
            // it gets its compound back. RebuildBody left that compound empty, so there is no
            // child to remove from it.
            if (bs.direct) {
                bs.body->setCollisionShape(bs.compound);
                bs.direct = false;
            } else {
                const int idx = cs.childIndex;
                // AttachCollider lists a child at once, but the compound receives it in
                // RebuildBody, so the index can lie beyond the compound's end.
                if (idx >= 0 && idx < bs.compound->getNumChildShapes()) bs.compound->removeChildShapeByIndex(idx);
            }
            const int idx = cs.childIndex;
            if (idx >= 0 && idx < static_cast<int>(bs.children.size())) {
                // Mirror Bullet's swap-with-last removal so indices keep matching.
                bs.children[static_cast<size_t>(idx)] = bs.children.back();
                bs.children.pop_back();
                // Removing index 1 from A, B, C, D gives A, D, C, and D now has index 1. If the
                // last one was removed, nobody moved and no index changes.
                if (idx < static_cast<int>(bs.children.size()))
                    StateOf(bs.children[static_cast<size_t>(idx)])->childIndex = idx;
            }
            bs.dirty = true;
            topologyDirty = true;
            break;
        }
        case Role::Static:
        case Role::Trigger:
            if (cs.objectInWorld) {
                world->removeCollisionObject(cs.object);
                cs.objectInWorld = false;
                (cs.role == Role::Trigger ? triggerCount : staticCount)--;
            }
            break;
        case Role::None: break;
    }
    // Reset last, because the counters above still need the old role. The object and the shape
    // stay for later use, and calling this again does nothing.
    cs.role = Role::None;
    cs.childIndex = -1;
    cs.body = nullptr;
}

void WorldState::AttachCollider(Collider* c) {
    ColliderState& cs = *c->state_;
    using Role = ColliderState::Role;
    // A child is merely listed here. RebuildBody puts it into the compound, because its place
    // there depends on a centre of mass that is not known until all children are listed.
    if (cs.role == Role::Child) {
        BodyState& bs = *cs.body->state_;
        bs.children.push_back(c);
        cs.childIndex = static_cast<int>(bs.children.size()) - 1;
        bs.dirty = true;
        return;
    }
    const bool ghost = cs.role == Role::Trigger;
    // A ghost and a plain object are different classes, so a changed role needs a new object. The
    // old one has already left the world in DetachCollider.
    if (cs.object && cs.objectIsGhost != ghost) {
        delete cs.object;
        cs.object = nullptr;
    }
    if (!cs.object) {
        cs.object = ghost ? new btGhostObject() : new btCollisionObject();
        cs.objectIsGhost = ghost;
    }
    btCollisionObject* o = cs.object;
    o->setCollisionShape(cs.shape);
    // The index tells which type the user pointer has: a Collider for triggers and static
    // geometry, a Rigidbody for kKindBody in RebuildBody.
    o->setUserIndex(ghost ? kKindTrigger : kKindStatic);
    o->setUserPointer(c);
    int flags = btCollisionObject::CF_STATIC_OBJECT | MaterialCallbackFlag(!IsPlainMaterial(MaterialOf(c)));
    // Overlaps are still found, but the solver does not push anything away.
    if (ghost) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setFriction(PlainObjectFriction());
    o->setRestitution(0);
    o->setWorldTransform(ColliderWorldTransform(c));
    int group = kGroupStatic, mask = kMaskStatic;
    const bool carried = ghost && cs.body != nullptr;
    if (ghost) {
        // A trigger carried by a body also meets static geometry.
        group = carried ? kGroupTriggerBody : kGroupTriggerStatic;
        mask = carried ? kMaskTriggerBody : kMaskTriggerStatic;
    }
    // Resting objects keep their broadphase boxes (we refresh the ones we move). A carried
    // trigger stays awake: Bullet skips pairs where both sides sleep, and static geometry does.
    o->forceActivationState(carried ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world->addCollisionObject(o, group, mask);
    cs.objectInWorld = true;
    // The object has just been placed at this pose, so SyncTransformsIn need not place it again
    // until the transform changes.
    cs.seenVersion = c->transform()->poseVersion();
    (ghost ? triggerCount : staticCount)++;
}

void WorldState::RemoveBodyFromWorld(Rigidbody* rb) {
    BodyState& bs = *rb->state_;
    // May be called for a body that is already out. The Bullet body itself is kept, so RebuildBody
    // can still read its velocities.
    if (!bs.inWorld) return;
    world->removeRigidBody(bs.body);
    bs.inWorld = false;
}

// ---- bodies ----------------------------------------------------------------------------------

void WorldState::RebuildBody(Rigidbody* rb) {
    BodyState& bs = *rb->state_;
    bs.dirty = false;
    if (!bs.registered) return;

    btVector3 v(0, 0, 0), w(0, 0, 0);
    // A body that was already there keeps its motion, so changing a collider in flight does not
    // stop it. The pending velocities are used once and then cleared.
    if (bs.fresh) {
        v = ToBt(rb->pendingVelocity_);
        w = ToBt(rb->pendingAngularVelocity_);
        rb->pendingVelocity_ = rb->pendingAngularVelocity_ = Vector3::zero();
        bs.fresh = false;
    } else if (bs.body) {
        v = bs.body->getLinearVelocity();
        w = bs.body->getAngularVelocity();
    }
    RemoveJointsOf(rb);
    RemoveBodyFromWorld(rb);

    // The compound is emptied and filled again at each rebuild. It is made without a dynamic AABB
    // tree, so Bullet goes through its children one by one.
    if (!bs.compound) bs.compound = new btCompoundShape(false);
    while (bs.compound->getNumChildShapes() > 0) bs.compound->removeChildShapeByIndex(bs.compound->getNumChildShapes() - 1);
    // Creation order, so the same scene always builds the same compound.
    std::sort(bs.children.begin(), bs.children.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // Sorting has moved the children, and DetachCollider relies on these indices to remove the
    // right one.
    for (size_t i = 0; i < bs.children.size(); ++i) StateOf(bs.children[i])->childIndex = static_cast<int>(i);

    Transform* t = rb->transform();
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    const Quaternion inv = Quaternion::Inverse(rot);
    bs.scale = t->lossyScale();

    // Shape origins in body axes, and uniform-density volumes.
    const size_t n = bs.children.size();
    float totalVolume = 0;
    Vector3 weighted, plain;
    for (Collider* c : bs.children) {
        const Transform* ct = c->transform();
        const Vector3 origin = inv * (ct->TransformPoint(c->LocalCenter()) - pos);
        // A negative volume counts as 0, so it cannot cancel out another shape's share in the
        // total.
        const float vol = std::max(0.0f, c->Volume(ct->lossyScale()));
        totalVolume += vol;
        weighted += origin * vol;
        plain += origin;
    }
    // An authored centre is given in the object's local units, so it is scaled to match the
    // world-sized offsets used everywhere else.
    if (rb->comAuthored_) {
        bs.comOffset = Vector3::Scale(bs.scale, rb->authoredCom_);
    } else if (n == 1) {
        // Computed in the same way as the shape's origin and without a division by volume, so the
        // shape sits right on the centre of mass, as a direct body needs.
        bs.comOffset = inv * (bs.children[0]->transform()->TransformPoint(bs.children[0]->LocalCenter()) - pos);
    } else if (totalVolume > 0) {
        // Larger shapes pull the centre towards them: volume 1 at x = 0 and volume 3 at x = 4 give
        // 12 / 4 = 3. Without any volume the plain average below avoids a division by zero.
        bs.comOffset = weighted / totalVolume;
    } else if (n > 0) {
        bs.comOffset = plain / static_cast<float>(n);
    } else {
        bs.comOffset = Vector3::zero();
    }

    // One collider on the body's own object, centred on the centre of mass: no compound needed.
    bs.direct = n == 1 && bs.children[0]->transform() == t && !rb->comAuthored_;
    btCollisionShape* shape = bs.compound;
    if (bs.direct) {
        shape = StateOf(bs.children[0])->shape;
    } else {
        // Needs the comOffset set above, which ChildLocalTransform subtracts. Adding in the order
        // of bs.children makes childIndex valid for the compound too.
        for (Collider* c : bs.children) bs.compound->addChildShape(ChildLocalTransform(rb, c), StateOf(c)->shape);
    }

    const float mass = rb->mass_;
    if (rb->inertiaAuthored_) {
        bs.inertia = rb->authoredInertia_;
    } else if (n == 0 || totalVolume <= 0) {
        bs.inertia = Vector3::one() * (mass / 6.0f);  // a unit cube's
    } else {
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (Collider* c : bs.children) {
            const Transform* ct = c->transform();
            // The mass is split by volume: mass 8 over volumes 1 and 3 gives shares of 2 and 6.
            // The branch above has ruled out a total of 0.
            const float share = mass * std::max(0.0f, c->Volume(ct->lossyScale())) / totalVolume;
            btVector3 local(0, 0, 0);
            StateOf(c)->shape->calculateLocalInertia(share, local);
            const btMatrix3x3 r(ToBt(inv * ct->rotation()));
            // Turns the shape's inertia from its own axes into the body's, as R * diag(local) *
            // R^T. Without this a tilted box would count as an upright one.
            const btMatrix3x3 d = r.scaled(local) * r.transpose();
            const btVector3 o = ToBt(inv * (ct->TransformPoint(c->LocalCenter()) - pos) - bs.comOffset);
            // For a share of 2 at o = (3, 0, 0), oo is 9: the shift adds nothing about x and 2 * 9
            // = 18 about y and about z.
            const float oo = o.dot(o);
            // Parallel axes: share * (|o|^2 I - o o^T)
            const btMatrix3x3 shift(oo - o.x() * o.x(), -o.x() * o.y(), -o.x() * o.z(), -o.y() * o.x(),
                                    oo - o.y() * o.y(), -o.y() * o.z(), -o.z() * o.x(), -o.z() * o.y(),
                                    oo - o.z() * o.z());
            for (int row = 0; row < 3; ++row) sum[row] += d[row] + shift[row] * share;
        }
        // Bullet takes one inertia value per body axis, and the body keeps the transform's axes,
        // so the diagonal is what is passed on.
        bs.inertia = {sum[0][0], sum[1][1], sum[2][2]};
    }
    // Bullet reads an inertia of 0 as infinite and would not turn the body about that axis. The
    // floor keeps each axis free to turn.
    bs.inertia = Vector3::Max(bs.inertia, Vector3::one() * 1e-6f);

    const bool kinematic = rb->isKinematic_;
    // Mass 0 means that forces and contacts do not move the body, which is how Bullet expects a
    // kinematic one.
    const btScalar btMass = kinematic ? 0.0f : mass;
    const btVector3 btInertia = kinematic ? btVector3(0, 0, 0) : ToBt(bs.inertia);
    if (!bs.body) {
        btRigidBody::btRigidBodyConstructionInfo info(btMass, nullptr, shape, btInertia);
        info.m_linearDamping = 0;  // our own damping formula runs instead
        info.m_angularDamping = 0;
        info.m_friction = PlainObjectFriction();
        info.m_restitution = 0;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        bs.body = new btRigidBody(info);
    } else {
        bs.body->setCollisionShape(shape);
        bs.body->setMassProps(btMass, btInertia);
    }
    btRigidBody* body = bs.body;
    body->setUserIndex(kKindBody);
    body->setUserPointer(rb);
    // With mass 0 Bullet marks the body static by itself, so the flags are cleaned after the mass
    // is set. Otherwise a kinematic body would be static as well.
    int cflags = body->getCollisionFlags() &
                 ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (kinematic) cflags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(cflags);
    // Must follow the line above, which has just stored the flags with the callback bit cleared.
    RefreshBodyMaterialCallback(rb);
    // Otherwise addRigidBody would give the body the world's gravity. ApplyBodySettings sets it
    // for each body instead, so useGravity_ can turn it off.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);

    const btTransform pose = BodyTransformFromPose(rb, pos, rot);
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between the two poses. Setting both
    // alike keeps a rebuild from looking like a move.
    body->setInterpolationWorldTransform(pose);
    body->updateInertiaTensor();
    if (kinematic) v = w = btVector3(0, 0, 0);
    body->setLinearVelocity(v);
    body->setAngularVelocity(w);
    body->setInterpolationLinearVelocity(v);
    body->setInterpolationAngularVelocity(w);
    body->clearForces();

    // With group and mask 0 the body meets nothing, but it is still in the world and goes on
    // moving.
    if (!rb->detectCollisions_ || n == 0) {
        bs.group = 0;
        bs.mask = 0;
    } else if (kinematic) {
        bs.group = kGroupKinematic;
        bs.mask = kMaskKinematic;
    } else {
        bs.group = kGroupDynamic;
        bs.mask = kMaskDynamic;
    }
    world->addRigidBody(body, bs.group, bs.mask);
    bs.inWorld = true;
    // Has to come after inWorld is set, because it returns early for a body outside the world.
    ApplyBodySettings(rb);

    bs.seenVersion = t->poseVersion();
    for (Collider* c : bs.children) StateOf(c)->seenVersion = c->transform()->poseVersion();
    bs.prevPosition = bs.currPosition = pos;
    bs.prevRotation = bs.currRotation = rot;
    bs.lastOrigin = pose.getOrigin();
    bs.lastRotation = pose.getRotation();
    // The joints removed above have to be made again; SyncTopology calls BuildJoints after the
    // rebuilds.
    jointsDirty = true;
}

void WorldState::ApplyBodySettings(Rigidbody* rb) {
    BodyState* bs = rb->state_;
    if (!bs || !bs->inWorld) return;
    btRigidBody* body = bs->body;
    const bool kinematic = rb->isKinematic_;
    body->setGravity(rb->useGravity_ && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    const unsigned c = rb->constraints_;
    // A factor of 0 stops the solver's impulses along a frozen axis. Velocity already present is
    // cleared in ApplyMovesAndForces, so the two work together.
    body->setLinearFactor(btVector3((c & FreezePositionX) ? 0.f : 1.f, (c & FreezePositionY) ? 0.f : 1.f,
                                    (c & FreezePositionZ) ? 0.f : 1.f));
    body->setAngularFactor(btVector3((c & FreezeRotationX) ? 0.f : 1.f, (c & FreezeRotationY) ? 0.f : 1.f,
                                     (c & FreezeRotationZ) ? 0.f : 1.f));
    if (kinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A body that was kinematic still has deactivation disabled, and activate() does not
        // change that state. It has to be forced back, or the body could never fall asleep.
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
}

void WorldState::UpdateWriteOrder() {
    orderDirty = false;
    writeOrder = bodies;
    for (Rigidbody* rb : writeOrder) rb->state_->depth = DepthOf(rb->transform());
    // The sort is stable, so bodies at equal depth keep their order in bodies and are written back
    // in the same order each time.
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->state_->depth < b->state_->depth; });
}

void WorldState::RefilterAll() {
    // Refreshing makes Bullet drop an object's proxy and create it anew, so pairs it had already
    // found are filtered again. Group and mask stay the same.
    btCollisionObjectArray& objs = world->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i)
        if (IsOurs(objs[i])) world->refreshBroadphaseProxy(objs[i]);
}

// ---- joints ----------------------------------------------------------------------------------

void WorldState::RemoveJoint(Joint* j) {
    if (!j->constraint_) return;
    // The constraint leaves the world before it is deleted, so Bullet is not left with a dangling
    // pointer.
    world->removeConstraint(j->constraint_);
    delete j->constraint_;
    j->constraint_ = nullptr;
}

void WorldState::RemoveJointsOf(Rigidbody* rb) {
    const BodyState* bs = rb->state_;
    if (!bs || !bs->body) return;
    for (Joint* j : joints) {
        btTypedConstraint* c = j->constraint_;
        // The body can be at either end, so both are compared. The joint itself stays in the list,
        // and jointsDirty has BuildJoints make a new constraint later.
        if (c && (&c->getRigidBodyA() == bs->body || &c->getRigidBodyB() == bs->body)) {
            RemoveJoint(j);
            jointsDirty = true;
        }
    }
}

void WorldState::BuildJoints() {
    jointsDirty = false;
    for (Joint* j : joints) {
        // Joints that already have a constraint are left alone, so calling this again builds just
        // what is lacking. A broken joint is not rebuilt.
        if (j->constraint_ || j->broken_ || !j->isActiveAndEnabled()) continue;
        Rigidbody* self = j->GetComponent<Rigidbody>();
        if (!self) {
            Log::Warning("A joint needs a Rigidbody on its own object: " + j->transform()->path());
            continue;
        }
        // Skipping loses nothing: RebuildBody sets jointsDirty when the body enters the world, and
        // the joint is tried again.
        if (!self->state_ || !self->state_->inWorld) continue;
        Rigidbody* other = j->connectedBody();
        // A connected body that was destroyed leaves the joint inert, not tied to the world.
        if (!other && j->connectedBody_.anchorPtr()) continue;
        if (other == self) {
            Log::Warning("A joint cannot connect a body to itself: " + j->transform()->path());
            continue;
        }
        if (other && (!other->state_ || !other->state_->inWorld)) continue;  // waits until it is shown
        btTypedConstraint* c = j->CreateConstraint(*self, other);
        if (!c) continue;
        // Bullet limits the impulse per step, not the force: a break force of 500 at a step of
        // 0.02 gives 10. An infinite force leaves Bullet's default limit in place.
        if (std::isfinite(j->breakForce_)) c->setBreakingImpulseThreshold(j->breakForce_ * fixedDt);
        // Bullet's second argument turns collisions between the linked bodies off, hence the
        // negation.
        world->addConstraint(c, !j->enableCollision_);
        j->constraint_ = c;
        self->state_->body->activate(true);
        if (other) other->state_->body->activate(true);
    }
}

void WorldState::CheckBrokenJoints() {
    for (Joint* j : joints) {
        // Bullet disables a constraint whose impulse went over its limit, so one that exists but
        // is disabled has broken.
        if (!j->constraint_ || j->constraint_->isEnabled()) continue;
        Log::Info("Joint broke: " + j->transform()->path());
        RemoveJoint(j);
        // Without this mark the next BuildJoints would find no constraint and tie the bodies
        // together again.
        j->broken_ = true;
    }
}

}  // namespace engine::detail
