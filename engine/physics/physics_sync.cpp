// Poses and velocities between transforms and Bullet: transform writes teleport bodies and move
// static objects, accumulated forces and our damping go into the velocities, and after the
// step the bodies' poses go back into their transforms.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"

namespace engine::detail {

namespace {
// The comparison is exact, with no tolerance: a difference in the last bit counts as a new scale,
// and the callers then rebuild the shape instead of keeping one of a slightly different size.
bool SameScale(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

// Bullet places a body by its centre of mass, so the offset is turned into world axes and added.
// With p = (10, 0, 0), no rotation and comOffset = (0, 1, 0), the origin is (10, 1, 0).
// WriteBodyPose does the reverse.
btTransform WorldState::BodyTransformFromPose(const Rigidbody* rb, const Vector3& p, const Quaternion& q) const {
    return btTransform(ToBt(q), ToBt(p + q * rb->state_->comOffset));
}

// The collider's centre as seen from the body's centre of mass, in body axes. With the body at x =
// 10, the collider's centre at x = 13 and comOffset.x = 1, the child sits at x = 2. comOffset must
// be up to date before this is called.
btTransform WorldState::ChildLocalTransform(const Rigidbody* rb, const Collider* c) const {
    const Transform* bt = rb->transform();
    const Transform* ct = c->transform();
    const Quaternion inv = Quaternion::Inverse(bt->rotation());
    const Vector3 origin = inv * (ct->TransformPoint(c->LocalCenter()) - bt->position());
    return btTransform(ToBt(inv * ct->rotation()), ToBt(origin - rb->state_->comOffset));
}

btTransform WorldState::ColliderWorldTransform(const Collider* c) {
    const Transform* t = c->transform();
    return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(c->LocalCenter())));
}

// ---- before the step -------------------------------------------------------------------------

void WorldState::SyncTransformsIn() {
    for (Rigidbody* rb : bodies) {
        BodyState& bs = *rb->state_;
        if (!bs.inWorld) continue;
        const Transform* t = bs.transform;
        if (t->poseVersion() != bs.seenVersion) {
            if (!SameScale(t->lossyScale(), bs.scale)) {
                // A new scale means new shapes: rebuilt below, at the transform's pose.
                for (Collider* c : bs.children) MarkColliderDirty(c, true);
                // Set here as well as through the children, because a body without colliders has
                // nobody to pass the change on. seenVersion stays old until RebuildBody stores it
                // together with the new scale.
                bs.dirty = true;
                topologyDirty = true;
                continue;
            }
            TeleportBody(rb);
        }
        // A direct body uses its one collider's shape without the compound, so there is no child
        // transform to update.
        if (bs.direct) continue;
        for (size_t i = 0; i < bs.children.size(); ++i) {
            Collider* c = bs.children[i];
            ColliderState& cs = *c->state_;
            const Transform* ct = cs.transform;
            if (ct == t) continue;  // on the body's own object: never moves relative to it
            if (ct->poseVersion() == cs.seenVersion) continue;
            cs.seenVersion = ct->poseVersion();
            if (!SameScale(ct->lossyScale(), cs.shapeScale)) {
                MarkColliderDirty(c, true);
                continue;
            }
            // The index i fits both lists because RebuildBody fills the compound in the order of
            // bs.children. The compound's own bounds are recomputed first, since updateSingleAabb
            // derives the broadphase box from them.
            bs.compound->updateChildTransform(static_cast<int>(i), ChildLocalTransform(rb, c), true);
            world->updateSingleAabb(bs.body);
        }
    }
    for (Collider* c : colliders) {
        ColliderState& cs = *c->state_;
        // Compound children have no object of their own and drop out here. A trigger carried by a
        // body does have one and follows the body this way, once WriteBack has moved the
        // transforms.
        if (!cs.objectInWorld) continue;
        const Transform* t = cs.transform;
        if (t->poseVersion() == cs.seenVersion) continue;
        if (!SameScale(t->lossyScale(), cs.shapeScale)) {
            MarkColliderDirty(c, true);
            continue;
        }
        PlaceStaticObject(c);
    }
    if (topologyDirty) SyncTopology();
}

void WorldState::PlaceStaticObject(Collider* c) {
    ColliderState& cs = *c->state_;
    cs.object->setWorldTransform(ColliderWorldTransform(c));
    cs.seenVersion = c->transform()->poseVersion();
    world->updateSingleAabb(cs.object);
}

void WorldState::TeleportBody(Rigidbody* rb) {
    BodyState& bs = *rb->state_;
    if (!bs.inWorld) return;
    const Transform* t = rb->transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    const btTransform pose = BodyTransformFromPose(rb, p, q);
    btRigidBody* body = bs.body;
    if (rb->isKinematic_) {
        // Kinematic bodies follow their transforms; Bullet derives their velocity from the move.
        body->setWorldTransform(pose);
    } else {
        // A dynamic body gets both poses, so Bullet sees no motion between them. The world inertia
        // tensor depends on the rotation and must follow it, and a sleeping body has to wake or it
        // would hang at its new place. Velocities are kept.
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        body->updateInertiaTensor();
        body->activate(true);
        bs.prevPosition = p;
        bs.prevRotation = q;
    }
    bs.currPosition = p;
    bs.currRotation = q;
    // WriteBackBody compares against these two. If the step leaves the body where it was put, the
    // transform is not written and keeps the exact values it was given.
    bs.lastOrigin = pose.getOrigin();
    bs.lastRotation = pose.getRotation();
    bs.seenVersion = t->poseVersion();
    world->updateSingleAabb(body);
}

void WorldState::ApplyMovesAndForces(float dt) {
    // BuildJoints needs the step length too, to turn a breaking force into an impulse.
    fixedDt = dt;
    for (Rigidbody* rb : bodies) {
        BodyState& bs = *rb->state_;
        if (!bs.inWorld) continue;
        btRigidBody* body = bs.body;
        if (bs.hasMovePosition || bs.hasMoveRotation) {
            const btTransform& now = body->getWorldTransform();
            const Quaternion q = bs.hasMoveRotation ? bs.moveRotation : FromBt(now.getRotation());
            // Without a requested position the object's own origin stays put, so the old rotation
            // is used to undo the offset. With the origin at (0, 1, 0) and comOffset = (0, 1, 0),
            // p is (0, 0, 0); a quarter turn about z then swings the centre of mass to (-1, 0, 0).
            const Vector3 p =
                bs.hasMovePosition ? bs.movePosition : FromBt(now.getOrigin()) - FromBt(now.getRotation()) * bs.comOffset;
            const btTransform pose = BodyTransformFromPose(rb, p, q);
            body->setWorldTransform(pose);
            if (!rb->isKinematic_) {
                body->setInterpolationWorldTransform(pose);
                body->updateInertiaTensor();
            }
            body->activate(true);
            bs.hasMovePosition = bs.hasMoveRotation = false;
            bs.movedThisStep = true;
        }
        if (rb->isKinematic_) {
            // Dropped rather than kept, so that forces do not pile up and act at once when the
            // body becomes dynamic.
            rb->ClearForces();
            continue;
        }
        btVector3 v = body->getLinearVelocity();
        btVector3 w = body->getAngularVelocity();
        bool changed = false;
        if (rb->hasForces_) {
            const float invMass = 1.0f / rb->mass_;
            // Forces and accelerations act over the step, impulses and velocity changes at once.
            // With mass 2, force 10, impulse 4 and dt 0.02, v grows by 0.1 + 2 = 2.1.
            v += ToBt((rb->force_ * invMass + rb->acceleration_) * dt + rb->impulse_ * invMass + rb->velocityChange_);
            w += body->getInvInertiaTensorWorld() * ToBt(rb->torque_ * dt + rb->angularImpulse_) +
                 ToBt(rb->angularAcceleration_ * dt + rb->angularVelocityChange_);
            rb->ClearForces();
            body->activate(true);
            changed = true;
        }
        if (rb->drag_ > 0 && !v.isZero()) {
            // Drag 0.5 at dt 0.02 keeps 0.99 of the velocity. Drag 60 would give a factor of -0.2
            // and throw the body backwards, hence the floor at 0.
            v *= std::max(0.0f, 1.0f - rb->drag_ * dt);
            changed = true;
        }
        if (rb->angularDrag_ > 0 && !w.isZero()) {
            w *= std::max(0.0f, 1.0f - rb->angularDrag_ * dt);
            changed = true;
        }
        // Comes after the forces, so that a push along a frozen world axis leaves no velocity
        // there.
        if (const unsigned c = rb->constraints_; c != 0) {
            if (c & FreezePositionX) v.setX(0);
            if (c & FreezePositionY) v.setY(0);
            if (c & FreezePositionZ) v.setZ(0);
            if (c & FreezeRotationX) w.setX(0);
            if (c & FreezeRotationY) w.setY(0);
            if (c & FreezeRotationZ) w.setZ(0);
            changed = true;
        }
        const float wLen = w.length();
        if (wLen > rb->maxAngularVelocity_) {
            w *= rb->maxAngularVelocity_ / wLen;
            changed = true;
        }
        if (changed) {
            body->setLinearVelocity(v);
            body->setAngularVelocity(w);
        }
        // The velocities as they stand before the solver changes them. Kinematic bodies get theirs
        // in WriteBackBody, since Bullet works them out during the step.
        bs.preStepVelocity = FromBt(v);
        bs.preStepAngularVelocity = FromBt(w);
    }
}

// ---- after the step --------------------------------------------------------------------------

void WorldState::WriteBack() {
    // Parents come before children, and a body's write moves only what lies below it, so each
    // body reads the versions of its own transform and colliders once it is written: a later
    // write (a body further down) cannot touch those. Our own writes are not teleports.
    for (Rigidbody* rb : writeOrder) {
        BodyState& bs = *rb->state_;
        if (!bs.inWorld) continue;
        Transform* t = bs.transform;
        WriteBackBody(rb, bs, t);
        bs.seenVersion = t->poseVersion();
        if (bs.direct) continue;
        for (Collider* c : bs.children) StateOf(c)->seenVersion = StateOf(c)->transform->poseVersion();
    }
}

void WorldState::WriteBackBody(const Rigidbody* rb, BodyState& bs, Transform* t) {
    btRigidBody* body = bs.body;
    if (rb->isKinematic_) {
        bs.preStepVelocity = FromBt(body->getLinearVelocity());
        bs.preStepAngularVelocity = FromBt(body->getAngularVelocity());
        // A kinematic body's transform leads and Bullet follows, so there is nothing to write back
        // unless ApplyMovesAndForces moved the body itself.
        if (!bs.movedThisStep) {
            bs.prevPosition = bs.currPosition;
            bs.prevRotation = bs.currRotation;
            return;
        }
    }
    bs.movedThisStep = false;
    const btTransform& pose = body->getWorldTransform();
    bs.prevPosition = bs.currPosition;
    bs.prevRotation = bs.currRotation;
    // A body spinning on the spot keeps its origin, so the rotation has to be compared as well
    // before the write is skipped.
    if (pose.getOrigin() == bs.lastOrigin) {
        const btQuaternion r = pose.getRotation();
        // Asleep or held still: the transform already shows this pose.
        if (r == bs.lastRotation) return;
        WriteBodyPose(bs, t, pose.getOrigin(), r);
        return;
    }
    WriteBodyPose(bs, t, pose.getOrigin(), pose.getRotation());
}

void WorldState::WriteBodyPose(BodyState& bs, Transform* t, const btVector3& origin, const btQuaternion& r) {
    const Quaternion q = FromBt(r);
    // The centre of mass sits at the origin for most bodies: nothing to turn then.
    const Vector3 p = bs.comOffset == Vector3::zero() ? FromBt(origin) : FromBt(origin) - q * bs.comOffset;
    t->SetPositionAndRotation(p, q);
    // Bullet's own values are remembered, not p and q, because the next comparison is made against
    // Bullet's pose.
    bs.lastOrigin = origin;
    bs.lastRotation = r;
    bs.currPosition = p;
    bs.currRotation = q;
}

}  // namespace engine::detail
