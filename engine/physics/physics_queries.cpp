// Rays, sphere casts and sphere overlaps against the Bullet world, with our rules on top:
// per-collider layer masks, triggers left out unless asked, and a ray or cast that starts inside
// a collider ignores that collider. Scratch buffers live in the world state, so a query in
// steady state allocates nothing.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;
using detail::WorldState;

namespace {

// Each query checks its input, brings Bullet up to date with the transforms when
// autoSyncTransforms is on, then passes a callback to the ray walk, sweep or contact test. The
// callback filters twice: needsCollision drops whole objects, and addSingleResult finds the
// collider behind the reported shape and tests that one, since a body can carry colliders on
// different layers. Hits are gathered in the callback or in the world state's scratch vectors,
// then ordered where needed and copied out to the caller. Queries on one world share those vectors
// and one query sphere, so they must not overlap in time.
struct QueryFilter {
    int layerMask;
    bool hitTriggers;

    bool AcceptObject(const btCollisionObject* o) const {
        if (!detail::IsOurs(o)) return false;
        const int kind = o->getUserIndex();
        if (kind == detail::kKindTrigger && !hitTriggers) return false;
        if (kind != detail::kKindBody) return ((layerMask >> WorldState::LayerOf(o)) & 1) != 0;
        // A body's colliders may sit on several layers: a body none of whose colliders the mask
        // takes is passed over whole (a vehicle's probes skipping its own body, say).
        const detail::BodyState* bs = WorldState::StateOf(static_cast<const Rigidbody*>(o->getUserPointer()));
        for (const Collider* c : bs->children)
            if (AcceptCollider(c)) return true;
        return false;
    }
    // A collider without a game object counts as layer 0. The range test comes before the shift
    // because shifting a 32-bit int by 32 or more is undefined. With mask 8, layer 3 passes (8 >>
    // 3 is 1) and layer 2 does not (8 >> 2 is 2, low bit clear).
    bool AcceptCollider(const Collider* c) const {
        const int layer = c->gameObject() ? c->gameObject()->layer() : 0;
        return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1) != 0;
    }
};

// For a compound, Bullet puts the child's index in m_triangleIndex. On static and trigger objects
// the same field can hold a mesh triangle number, so those give -1, as does a hit that brings no
// shape info.
int ChildIndexOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    if (o->getUserIndex() != detail::kKindBody || !info) return -1;
    return info->m_triangleIndex;
}

RaycastHit MakeHit(Collider* c, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal.normalized();
    h.distance = distance;
    h.collider = c;
    h.rigidbody = WorldState::AttachedBody(c);
    return h;
}

// Works in two modes: with a null list it keeps only the closest hit in best, otherwise it appends
// every accepted hit to the list. The direction must be unit length, and length must match the
// segment given to RayTest, because distances are computed from both.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const QueryFilter& f, const Vector3& origin, const Vector3& dir, float length,
                std::vector<WorldState::QueryHit>* all)
        : f_(f), origin_(origin), dir_(dir), length_(length), all_(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f_.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        Collider* c = WorldState::ColliderOf(o, ChildIndexOf(o, r.m_localShapeInfo));
        // Returning the closest fraction unchanged discards this hit without shortening the ray,
        // so colliders behind it can still be found.
        if (!c || !f_.AcceptCollider(c)) return m_closestHitFraction;
        // The cheap test goes first: ContainsPoint runs only for objects whose ray tests do not
        // already pass over a shape the ray starts inside.
        if (!detail::RayTestSkipsStartsInside(o) && c->ContainsPoint(origin_)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Bullet reports hits as a fraction of the segment: 0.25 on a 40 m ray is 10 m.
        const float distance = r.m_hitFraction * length_;
        const RaycastHit hit = MakeHit(c, origin_ + dir_ * distance, FromBt(n), distance);
        // The closest fraction is left alone here, since lowering it would cut off farther hits.
        // m_collisionObject is not set either, so hasHit() stays false in this mode and the list
        // is the result.
        if (all_) {
            all_->push_back({r.m_hitFraction, hit});
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            // hasHit() reads this pointer; Raycast would report a miss if it stayed null.
            m_collisionObject = o;
            best = hit;
        }
        return m_closestHitFraction;
    }
    RaycastHit best;

private:
    QueryFilter f_;
    Vector3 origin_, dir_;
    float length_;
    std::vector<WorldState::QueryHit>* all_;
};

// Keeps the closest hit of a sweep, passing over the colliders in the skip list. That list is held
// by reference, so it must outlive the callback and stay unchanged during the sweep.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const QueryFilter& f, float length, const std::vector<Collider*>& startOverlaps)
        : f_(f), length_(length), skip_(startOverlaps) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f_.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        Collider* c = WorldState::ColliderOf(o, ChildIndexOf(o, r.m_localShapeInfo));
        if (!c || !f_.AcceptCollider(c)) return m_closestHitFraction;
        if (std::find(skip_.begin(), skip_.end(), c) != skip_.end()) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            const btVector3 n =
                normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // The point is used as a world position despite its field name; only the normal may
            // need rotating. The distance is how far the sphere's centre travels, not how far the
            // touched point lies from the origin.
            best = MakeHit(c, FromBt(r.m_hitPointLocal), FromBt(n), r.m_hitFraction * length_);
            found = true;
        }
        return m_closestHitFraction;
    }
    RaycastHit best;
    bool found = false;

private:
    QueryFilter f_;
    float length_;
    const std::vector<Collider*>& skip_;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const QueryFilter& f, const btCollisionObject* query, std::vector<Collider*>& out)
        : f_(f), query_(query), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f_.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points where the shapes are near but still apart; a gap above 0.1
        // mm is not an overlap.
        if (cp.getDistance() > 1e-4f) return 0;
        // The query object can arrive on either side of the pair, so the collider and its index
        // are taken from the other side.
        const bool firstIsQuery = w0->getCollisionObject() == query_;
        const btCollisionObject* o = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = firstIsQuery ? index1 : index0;
        Collider* c = WorldState::ColliderOf(o, o->getUserIndex() == detail::kKindBody ? index : -1);
        if (!c || !f_.AcceptCollider(c)) return 0;
        // One collider can yield several contact points, so it is added only once.
        if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }

private:
    QueryFilter f_;
    const btCollisionObject* query_;
    std::vector<Collider*>& out_;
};

// A usable direction and length, or false (with nothing to hit) for degenerate input.
bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    // An infinite maxDistance passes this test and is cut to kMaxQueryDistance below; only NaN is
    // refused.
    if (!detail::Finite(origin) || !detail::Finite(direction) || std::isnan(maxDistance)) return false;
    dir = direction.normalized();
    // Written as a negated comparison, this turns away zero and negative distances alike.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, detail::kMaxQueryDistance);
    return true;
}

}  // namespace

namespace detail {
// Replaces the contents of out, in the order Bullet reports them. It leaves the shared query
// sphere at the radius used here, so a caller that needs the sphere afterwards must set it again.
void WorldState::CollectSphereOverlaps(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                       std::vector<Collider*>& out) {
    out.clear();
    // A zero radius, which OverlapSphere allows, becomes a 0.1 mm probe.
    querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
    queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(QueryFilter{layerMask, hitTriggers}, queryObject.get(), out);
    world->contactTest(queryObject.get(), cb);
}
}  // namespace detail

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction q) {
    Vector3 dir;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, dir, length)) return false;
    if (s_->autoSyncTransforms) SyncTransforms();
    RayCallback cb(QueryFilter{layerMask, s_->TriggersHit(q)}, origin, dir, length, nullptr);
    detail::RayTest(*s_->broadphase, ToBt(origin), ToBt(origin + dir * length), cb);
    if (!cb.hasHit()) return false;
    // On a miss the caller's hit is left untouched, and a null pointer asks only whether something
    // was hit.
    if (hit) *hit = cb.best;
    return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
    Vector3 dir;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, dir, length)) return 0;
    if (s_->autoSyncTransforms) SyncTransforms();
    auto& hits = s_->queryHits;
    hits.clear();
    RayCallback cb(QueryFilter{layerMask, s_->TriggersHit(q)}, origin, dir, length, &hits);
    detail::RayTest(*s_->broadphase, ToBt(origin), ToBt(origin + dir * length), cb);
    // Equal fractions fall back to instance ID, which keeps the order independent of the
    // broadphase walk.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.hit.collider->GetInstanceID() < b.hit.collider->GetInstanceID();
    });
    size_t written = 0;
    // The hits are sorted, so the first one seen for a collider is its nearest, and a full span
    // holds the nearest colliders. Fractions 0.2 (A), 0.3 (A) and 0.5 (B) write A at 0.2 and B at
    // 0.5 and return 2.
    for (size_t i = 0; i < hits.size() && written < results.size(); ++i) {
        // A mesh reports every triangle it crosses: keep each collider's nearest.
        bool seen = false;
        for (size_t k = 0; k < written && !seen; ++k) seen = results[k].collider == hits[i].hit.collider;
        if (!seen) results[written++] = hits[i].hit;
    }
    return static_cast<int>(written);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction q) {
    // A zero, negative, NaN or infinite radius is treated as a plain ray.
    if (!(radius > 0) || !std::isfinite(radius)) return Raycast(origin, direction, hit, maxDistance, layerMask, q);
    Vector3 dir;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, dir, length)) return false;
    if (s_->autoSyncTransforms) SyncTransforms();
    const bool triggers = s_->TriggersHit(q);
    // Whatever the sphere already overlaps at its start is not hit.
    s_->CollectSphereOverlaps(origin, radius, layerMask, triggers, s_->queryColliders);
    // The overlap pass may have raised a tiny radius to its minimum, so the sweep restores the
    // requested one.
    s_->querySphere->setUnscaledRadius(radius);
    SweepCallback cb(QueryFilter{layerMask, triggers}, length, s_->queryColliders);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    s_->world->convexSweepTest(s_->querySphere.get(), from, to, cb, 0.0f);
    if (!cb.found) return false;
    if (hit) *hit = cb.best;
    return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                QueryTriggerInteraction q) {
    if (!detail::Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
    if (s_->autoSyncTransforms) SyncTransforms();
    auto& found = s_->queryColliders;
    s_->CollectSphereOverlaps(center, radius, layerMask, s_->TriggersHit(q), found);
    // Creation order, so results do not depend on the broadphase's history.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    // This is the number found, not the number written: five overlaps with room for three copy
    // three and return 5, so callers must bound their loop by the span's size.
    return static_cast<int>(found.size());
}

}  // namespace engine
