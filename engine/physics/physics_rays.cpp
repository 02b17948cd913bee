// The narrow phase of our ray queries. Bullet meets every convex shape, a box included, with an
// iterative convex cast on support points. In single precision that search loses its way once
// a box is several hundred metres across: over a 4 km ground slab, rays started 0.6 m above the
// top face miss or come back with a tilted normal, whichever of Bullet's two casts is chosen.
// On round shapes it stops within its tolerance of the surface, a millimetre or so short
// along the ray. Our colliders only ever build boxes, spheres and capsules (alone or as
// compound children) besides meshes, and those three have closed-form ray tests: they are met
// here, in the shape's own frame and in doubles. Meshes and any shape we do not know keep
// Bullet's own test (its triangle test is already exact).
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics_internal.h"

namespace engine::detail {

namespace {

struct Local {
    double p[3];  // ray start, shape frame
    double d[3];  // start to end, shape frame
};

struct Entry {
    double t = 0;  // along start to end, 0..1
    double n[3] = {0, 0, 0};
};

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The entry into a sphere around c, if the ray starts outside it and enters before its end.
bool EnterSphere(const Local& r, const double c[3], double radius, Entry& e) {
    const double p[3] = {r.p[0] - c[0], r.p[1] - c[1], r.p[2] - c[2]};
    const double a = Dot(r.d, r.d), b = Dot(p, r.d), k = Dot(p, p) - radius * radius;
    if (k < 0 || b >= 0 || a == 0) return false;
    const double disc = b * b - a * k;
    if (disc < 0) return false;
    // k / (-b + root) rather than (-b - root) / a: no cancellation when the start is near the surface.
    const double t = k / (-b + std::sqrt(disc));
    if (t > 1) return false;
    e.t = t;
    for (int i = 0; i < 3; ++i) e.n[i] = (p[i] + t * r.d[i]) / radius;
    return true;
}

bool EnterBox(const Local& r, const btVector3& half, Entry& e) {
    double enter = -std::numeric_limits<double>::infinity(), leave = std::numeric_limits<double>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        const double h = half[i];
        if (r.d[i] == 0) {
            if (std::abs(r.p[i]) > h) return false;
            continue;
        }
        double t0 = (-h - r.p[i]) / r.d[i], t1 = (h - r.p[i]) / r.d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > 1) return false;  // from inside, or too short
    e.t = enter;
    e.n[axis] = r.d[axis] > 0 ? -1 : 1;
    return true;
}

// A capsule is a cylinder's side and two end spheres; the ray enters it where it first enters
// one of them (the cylinder's flat ends lie inside the spheres).
bool EnterCapsule(const Local& r, int up, double halfHeight, double radius, Entry& e) {
    const double along = std::max(-halfHeight, std::min(halfHeight, r.p[up]));
    double off[3] = {r.p[0], r.p[1], r.p[2]};
    off[up] -= along;
    if (Dot(off, off) < radius * radius) return false;  // starts inside
    bool found = false;
    double p[3] = {r.p[0], r.p[1], r.p[2]}, d[3] = {r.d[0], r.d[1], r.d[2]};
    p[up] = 0;
    d[up] = 0;
    const double a = Dot(d, d), b = Dot(p, d), k = Dot(p, p) - radius * radius;
    if (a > 0 && k >= 0 && b < 0 && b * b - a * k >= 0) {
        const double t = k / (-b + std::sqrt(b * b - a * k));
        if (t <= 1 && std::abs(r.p[up] + t * r.d[up]) <= halfHeight) {
            e.t = t;
            for (int i = 0; i < 3; ++i) e.n[i] = (p[i] + t * d[i]) / radius;
            found = true;
        }
    }
    for (const double end : {-halfHeight, halfHeight}) {
        double c[3] = {0, 0, 0};
        c[up] = end;
        Entry cap;
        if (EnterSphere(r, c, radius, cap) && (!found || cap.t < e.t)) {
            e = cap;
            found = true;
        }
    }
    return found;
}

bool HasClosedForm(const btCollisionShape* s) {
    const int type = s->getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool Enter(const btCollisionShape* s, const Local& r, Entry& e) {
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: return EnterBox(r, static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin(), e);
        case SPHERE_SHAPE_PROXYTYPE: {
            const double origin[3] = {0, 0, 0};
            return EnterSphere(r, origin, static_cast<const btSphereShape*>(s)->getRadius(), e);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(s);
            return EnterCapsule(r, c->getUpAxis(), c->getHalfHeight(), c->getRadius(), e);
        }
        default: return false;
    }
}

bool AllChildrenClosedForm(const btCollisionShape* shape) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (!HasClosedForm(compound->getChildShape(i))) return false;
    return true;
}

bool ClosedFormOnly(const btCollisionShape* shape) {
    return HasClosedForm(shape) || (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE && AllChildrenClosedForm(shape));
}

class RayTraversal final : public btBroadphaseRayCallback {
public:
    RayTraversal(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb)
        : from_(from), to_(to), fromPose_(btMatrix3x3::getIdentity(), from), toPose_(btMatrix3x3::getIdentity(), to),
          cb_(cb) {
        // What the broadphase's ray walk reads, set up the way Bullet's own ray test does.
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (cb_.m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb_.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        if (HasClosedForm(shape)) {
            Test(o, shape, pose, -1);
        } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE && AllChildrenClosedForm(shape)) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Test(o, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
        } else {
            btCollisionWorld::rayTestSingle(fromPose_, toPose_, o, shape, pose, cb_);
        }
        return true;
    }

private:

    // Reports a hit the way Bullet's compound test does: the child's index as the triangle index.
    void Test(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose, int child) {
        const btVector3 a = pose.invXform(from_), b = pose.invXform(to_);
        Local r{};
        for (int i = 0; i < 3; ++i) {
            r.p[i] = a[i];
            r.d[i] = static_cast<double>(b[i]) - a[i];
        }
        Entry e;
        if (!Enter(shape, r, e)) return;
        const auto t = static_cast<btScalar>(e.t);
        if (!(t < cb_.m_closestHitFraction)) return;
        const btVector3 normal = pose.getBasis() * btVector3(static_cast<btScalar>(e.n[0]), static_cast<btScalar>(e.n[1]),
                                                             static_cast<btScalar>(e.n[2]));
        btCollisionWorld::LocalShapeInfo info{-1, child};
        btCollisionWorld::LocalRayResult hit(o, child >= 0 ? &info : nullptr, normal, t);
        cb_.addSingleResult(hit, true);
    }

    btVector3 from_, to_;
    btTransform fromPose_, toPose_;  // for Bullet's own shape tests
    btCollisionWorld::RayResultCallback& cb_;
};

}  // namespace

bool RayTestSkipsStartsInside(const btCollisionObject* o) { return ClosedFormOnly(o->getCollisionShape()); }

void RayTest(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb) {
    if (!((to - from).length2() > 0)) return;  // no length left in floats: nothing to cross
    RayTraversal walk(from, to, cb);
    broadphase.rayTest(from, to, walk);
}

}  // namespace engine::detail
