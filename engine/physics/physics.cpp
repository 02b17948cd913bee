/*
 * Static entry points that forward to the PhysicsWorld of the current world and keep no state of
 * their own. Single-hit queries write to the caller's RaycastHit, or pass null when only a yes or
 * no is wanted. Queries that return a vector bring their own buffer and repeat the query with a
 * larger one until the results fit, while the NonAlloc forms fill the caller's span.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Looked up on each call, so a change of current world takes effect at once; a cached reference
// would stay with the old one.
PhysicsWorld& Current() { return World::current().GetSystem<PhysicsWorld>(); }
}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// ---- layers ----------------------------------------------------------------------------------

int LayerMask::NameToLayer(std::string_view name) { return Current().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Current().LayerToName(layer); }
void LayerMask::SetLayerName(int layer, std::string name) { Current().SetLayerName(layer, std::move(name)); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // An unknown name gives -1, which must not reach the shift. Layers 0 and 3 give 1 | 8 = 9,
        // a repeated name changes nothing, and an empty list gives 0.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

// ---- settings --------------------------------------------------------------------------------

Vector3 Physics::gravity() { return Current().gravity(); }
void Physics::setGravity(const Vector3& g) { Current().setGravity(g); }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers(); }
void Physics::setQueriesHitTriggers(bool value) { Current().setQueriesHitTriggers(value); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Current().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Current().GetIgnoreLayerCollision(a, b); }
bool Physics::autoSyncTransforms() { return Current().autoSyncTransforms(); }
void Physics::setAutoSyncTransforms(bool value) { Current().setAutoSyncTransforms(value); }
// With autoSyncTransforms off, callers use this to make transform writes visible to queries before
// the next step.
void Physics::SyncTransforms() { Current().SyncTransforms(); }

// ---- rays ------------------------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    return Current().Raycast(origin, direction, &hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Current().Raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    // The direction goes in with its full length, so this relies on Raycast reading maxDistance in
    // metres and not as a multiple of the direction. From (0,0,0) to (0,0,5) the cap is 5.
    const Vector3 d = end - start;
    return Current().Raycast(start, d, &hit, d.magnitude(), layerMask, q);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
    return Current().RaycastAll(ray.origin, ray.direction, results, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits(64);
    for (;;) {
        const int n = Current().RaycastAll(origin, direction, hits, maxDistance, layerMask, q);
        // The count is capped at the buffer size, so a full buffer can't be told from an overflow
        // and only a strictly smaller count ends the loop. Exactly 64 hits cost a second query
        // with 128 slots. The starting size must not be zero, or doubling would never grow it.
        if (static_cast<size_t>(n) < hits.size()) {
            hits.resize(static_cast<size_t>(n));
            return hits;
        }
        hits.resize(hits.size() * 2);  // full: there may be more
    }
}

// ---- casts and overlaps ----------------------------------------------------------------------

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Current().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
    return Current().SphereCast(ray.origin, radius, ray.direction, &hit, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> out(32);
    for (;;) {
        const int n = Current().OverlapSphere(center, radius, out, layerMask, q);
        // Unlike RaycastAll, OverlapSphere returns the number found even when the span is too
        // small, so an exact fit is complete here. With 50 colliders the first pass returns 50 for
        // 32 slots, and the second runs with 50.
        if (static_cast<size_t>(n) <= out.size()) {
            out.resize(static_cast<size_t>(n));
            return out;
        }
        // The first pass wrote only what fitted, so the query must run again; growing the vector
        // alone would leave null entries at the end.
        out.resize(static_cast<size_t>(n));
    }
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction q) {
    const int n = Current().OverlapSphere(center, radius, results, layerMask, q);
    // The number found can exceed the span, and callers index `results` by the returned value: 50
    // found with 10 slots returns 10.
    return std::min(n, static_cast<int>(results.size()));
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    // An empty span stores nothing; the test works because the count covers colliders that did not
    // fit.
    return Current().OverlapSphere(center, radius, {}, layerMask, q) > 0;
}

}  // namespace engine
