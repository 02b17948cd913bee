// Trigger and collision callbacks. After each step the dispatcher's manifolds are read into
// pairs of colliders keyed by their serials (fresh each time a collider enters the world), the
// pairs are compared with the previous step's, and only then are the components called: a
// callback may hide, destroy or create objects without disturbing what is being read.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"

namespace engine {

float CombinePhysicMaterial(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    const PhysicMaterialCombine rule = static_cast<int>(ruleA) > static_cast<int>(ruleB) ? ruleA : ruleB;
    switch (rule) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

namespace detail {

bool IsPlainMaterial(const PhysicMaterial& m) {
    const PhysicMaterial plain;
    // Only when Bullet's product reproduces the average exactly (checked once for this float).
    static const bool exact = [] {
        const PhysicMaterial d;
        const float root = std::sqrt(d.dynamicFriction);
        return root * root == d.dynamicFriction &&
               CombinePhysicMaterial(d.dynamicFriction, d.frictionCombine, d.dynamicFriction, d.frictionCombine) ==
                   d.dynamicFriction &&
               d.bounciness == 0;
    }();
    return exact && m.dynamicFriction == plain.dynamicFriction && m.bounciness == plain.bounciness &&
           m.frictionCombine == plain.frictionCombine && m.bounceCombine == plain.bounceCombine;
}

float PlainObjectFriction() {
    static const float root = std::sqrt(PhysicMaterial{}.dynamicFriction);
    return root;
}

int MaterialCallbackFlag(bool anyOtherMaterial) {
    return anyOtherMaterial ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0;
}

namespace {
// The collider behind one side of a new contact point. Our shapes carry their collider (a body's
// compound reports the child shape it met); a mesh reports a temporary triangle instead, so
// that side is looked up on the object.
const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w, int index) {
    if (const void* c = w->getCollisionShape()->getUserPointer()) return static_cast<const Collider*>(c);
    return WorldState::ColliderOf(w->getCollisionObject(), index);
}
}  // namespace

bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*partId0*/, int index0,
                      const btCollisionObjectWrapper* w1, int /*partId1*/, int index1) {
    if (!IsOurs(w0->getCollisionObject()) || !IsOurs(w1->getCollisionObject())) return false;
    const Collider* c0 = ColliderOfWrapper(w0, index0);
    const Collider* c1 = ColliderOfWrapper(w1, index1);
    if (!c0 || !c1) return false;
    const PhysicMaterial& m0 = WorldState::MaterialOf(c0);
    const PhysicMaterial& m1 = WorldState::MaterialOf(c1);
    cp.m_combinedFriction =
        CombinePhysicMaterial(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution =
        CombinePhysicMaterial(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

namespace {
// The collider behind one of our objects: its shape's own (static geometry, triggers, a body
// with one collider at its origin), or the compound child the point names.
Collider* ColliderOfObject(const btCollisionObject* o, int childIndex) {
    if (void* c = o->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(c);
    return WorldState::ColliderOf(o, childIndex);
}

bool Doomed(const Collider* c) {
    return c->destroyRequested() || !c->gameObject() || c->gameObject()->destroyRequested();
}

// Whether the two objects' broadphase boxes (refreshed by this step) still meet. A body moved
// straight through a trigger (a teleport, a body shown inside one and then moved out) keeps its
// last deep contact point: Bullet refreshes it only by the motion across its normal, so it reads
// as deeper and deeper, and the pair lives until the broadphase's slow sweep of stale pairs
// reaches it, which in a world with many pairs takes many steps.
bool BoxesMeet(const btCollisionObject* a, const btCollisionObject* b) {
    const btBroadphaseProxy* pa = a->getBroadphaseHandle();
    const btBroadphaseProxy* pb = b->getBroadphaseHandle();
    if (!pa || !pb) return false;
    return TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

bool KeyLess(uint64_t alo, uint64_t ahi, uint64_t blo, uint64_t bhi) { return alo != blo ? alo < blo : ahi < bhi; }

Vector3 BodyVelocity(const Collider* c) {
    const Rigidbody* rb = WorldState::AttachedBody(c);
    if (!rb) return Vector3::zero();
    const BodyState* bs = WorldState::StateOf(rb);
    return bs && bs->inWorld ? bs->preStepVelocity : Vector3::zero();
}

constexpr size_t kNone = ~size_t{0};

// The first component from `from` on that overrides a contact callback (disabled ones count: a
// disabled zone still hears its contacts), or kNone. The first component is always the
// Transform, which hears nothing.
size_t NextListener(const GameObject* go, size_t from) {
    if (!go) return kNone;
    const auto& components = go->components();
    for (size_t i = std::max<size_t>(from, 1); i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (c && !c->destroyRequested() && c->type().hasContactCallbacks) return i;
    }
    return kNone;
}

// One side of a pair: self is the pair's a (or b) collider, read from the pair each time, since a
// collider destroyed inside a callback clears itself from the pair.
struct Side {
    const PairRecord& pair;
    bool selfIsA;
    Collider* self() const { return selfIsA ? pair.a : pair.b; }
    Collider* other() const { return selfIsA ? pair.b : pair.a; }
    uint64_t selfSerial() const { return selfIsA ? pair.lo : pair.hi; }
    // Delivery goes on while both colliders exist and are not doomed, and self is still in the
    // world under the serial the pair knows.
    bool Alive() const {
        const Collider* s = self();
        const Collider* o = other();
        if (!s || !o) return false;
        const ColliderState* ss = WorldState::StateOf(s);
        return ss->registered && ss->serial == selfSerial() && !Doomed(s) && !Doomed(o);
    }
};

// Calls `fn(listener, other)` on the object's listeners from index `first` on, the side alive on
// entry. Only a callback can change anything, so the side is checked again, and the object read
// again through `object`, after each one. False once the side is gone.
template <class Object, class Fn>
bool DeliverFrom(const Side& side, Object&& object, size_t first, Fn&& fn) {
    GameObject* g = object();
    for (size_t i = first; g && i < g->components().size(); ++i) {
        Component* comp = g->components()[i].get();
        if (!comp || comp->destroyRequested() || !comp->type().hasContactCallbacks) continue;
        fn(*comp, *side.other());
        if (!side.Alive()) return false;
        g = object();
    }
    return true;
}

// Calls `fn(component, other)` on the listeners of self's object, then of its body's object when
// that is another one; the side is alive on entry. Most objects hear nothing: then nothing else
// is done (not even `prepare`, which builds what the callbacks receive).
template <class Prepare, class Fn>
void DeliverToColliderAndBody(const Side& side, Prepare&& prepare, Fn&& fn) {
    Collider* self = side.self();
    GameObject* own = self->gameObject();
    Rigidbody* body = WorldState::AttachedBody(self);
    GameObject* bodyOwner = body ? body->gameObject() : nullptr;
    const bool separateBody = bodyOwner && bodyOwner != own;
    const size_t first = NextListener(own, 0);
    if (first == kNone && (!separateBody || NextListener(bodyOwner, 0) == kNone)) return;
    prepare();
    // The body's object is an ancestor of self's, held by handle: a callback could move self away.
    const Ref<GameObject> bodyObject(separateBody ? bodyOwner : nullptr);
    if (first != kNone && !DeliverFrom(side, [&side] { return side.self()->gameObject(); }, first, fn)) return;
    if (!separateBody || !bodyObject) return;
    DeliverFrom(side, [&bodyObject] { return bodyObject.get(); }, NextListener(bodyObject.get(), 0), fn);
}
}  // namespace

void WorldState::CollectContacts() {
    // The buffer about to be refilled holds the pairs of two steps back: a collider named there
    // and in no pair since is no longer named by this world.
    for (const PairRecord& p : pairs)
        for (Collider* c : {p.a, p.b})
            if (c && StateOf(c)->pairedAtStep + 1 < steps) StateOf(c)->pairedIn = nullptr;
    raw.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        const int points = man->getNumContacts();
        if (points == 0 || !IsOurs(o0) || !IsOurs(o1)) continue;
        const bool trigger = o0->getUserIndex() == kKindTrigger || o1->getUserIndex() == kKindTrigger;
        if (trigger && !BoxesMeet(o0, o1)) continue;
        // Triggers need a real overlap; contacts count a little before touching (speculative).
        const float limit = trigger ? 0.0f : kContactOffset;
        int firstValid = -1;
        for (int p = 0; p < points; ++p) {
            if (man->getContactPoint(p).getDistance() <= limit) {
                firstValid = p;
                break;
            }
        }
        if (firstValid < 0) continue;
        const btManifoldPoint& fp = man->getContactPoint(firstValid);
        Collider* c0 = ColliderOfObject(o0, fp.m_index0);
        Collider* c1 = ColliderOfObject(o1, fp.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        const ColliderState* s0 = StateOf(c0);
        const ColliderState* s1 = StateOf(c1);
        if (!s0 || !s1 || !s0->registered || !s1->registered) continue;
        RawContact rc;
        rc.swap = s1->serial < s0->serial;
        rc.a = rc.swap ? c1 : c0;
        rc.b = rc.swap ? c0 : c1;
        rc.lo = rc.swap ? s1->serial : s0->serial;
        rc.hi = rc.swap ? s0->serial : s1->serial;
        rc.trigger = trigger;
        rc.manifold = man;
        rc.order = static_cast<uint32_t>(m);
        raw.push_back(rc);
    }
    std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
        if (x.lo != y.lo || x.hi != y.hi) return KeyLess(x.lo, x.hi, y.lo, y.hi);
        return x.order < y.order;
    });

    // One record per pair of colliders, its contact points side by side, oriented for a.
    pairs.clear();
    contacts.clear();
    for (size_t i = 0; i < raw.size();) {
        const RawContact& head = raw[i];
        PairRecord pr;
        pr.lo = head.lo;
        pr.hi = head.hi;
        pr.a = head.a;
        pr.b = head.b;
        pr.trigger = head.trigger;
        pr.first = static_cast<uint32_t>(contacts.size());
        for (; i < raw.size() && raw[i].lo == head.lo && raw[i].hi == head.hi; ++i) {
            const RawContact& r = raw[i];
            if (r.trigger) continue;
            // Bullet's normal points from body 1 toward body 0; impulses push body 0 along it.
            const float sign = r.swap ? -1.0f : 1.0f;
            const btPersistentManifold* man = r.manifold;
            const int points = man->getNumContacts();
            btVector3 impulse(0, 0, 0);
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = man->getContactPoint(p);
                impulse += pt.m_normalWorldOnB * pt.getAppliedImpulse();
                if (pt.getDistance() > kContactOffset) continue;
                contacts.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                    FromBt(pt.m_normalWorldOnB) * sign, pt.getDistance(), r.a, r.b});
            }
            pr.impulse += FromBt(impulse) * sign;
        }
        pr.count = static_cast<uint32_t>(contacts.size()) - pr.first;
        pr.relativeVelocity = BodyVelocity(head.b) - BodyVelocity(head.a);
        for (Collider* c : {pr.a, pr.b}) {
            ColliderState* cs = StateOf(c);
            cs->pairedIn = this;
            cs->pairedAtStep = steps;
        }
        pairs.push_back(pr);
    }

    // Enter, stay and exit by comparing with the previous step.
    events.clear();
    size_t i = 0, j = 0;
    auto exitOf = [&](size_t k) {
        // A pair whose collider was hidden or destroyed ends without an exit.
        if (PairStillValid(previous[k])) events.push_back({EventKind::Exit, static_cast<uint32_t>(k), true});
    };
    while (i < pairs.size() || j < previous.size()) {
        if (j >= previous.size() || (i < pairs.size() && KeyLess(pairs[i].lo, pairs[i].hi, previous[j].lo, previous[j].hi))) {
            events.push_back({EventKind::Enter, static_cast<uint32_t>(i++), false});
        } else if (i >= pairs.size() || KeyLess(previous[j].lo, previous[j].hi, pairs[i].lo, pairs[i].hi)) {
            exitOf(j++);
        } else {
            if (pairs[i].trigger == previous[j].trigger) {
                events.push_back({EventKind::Stay, static_cast<uint32_t>(i), false});
            } else {
                exitOf(j);
                events.push_back({EventKind::Enter, static_cast<uint32_t>(i), false});
            }
            ++i;
            ++j;
        }
    }
}

void WorldState::ForgetPairsOf(const Collider* c) {
    for (std::vector<PairRecord>* list : {&pairs, &previous}) {
        for (PairRecord& p : *list) {
            if (p.a == c) p.a = nullptr;
            if (p.b == c) p.b = nullptr;
        }
    }
}

bool WorldState::PairStillValid(const PairRecord& p) const {
    const Collider* a = p.a;
    const Collider* b = p.b;
    if (!a || !b) return false;
    const ColliderState* sa = StateOf(a);
    const ColliderState* sb = StateOf(b);
    if (!sa || !sb || !sa->registered || !sb->registered || sa->serial != p.lo || sb->serial != p.hi) return false;
    // Destroyed this frame (the object goes at the frame's end): already out of the story.
    return !Doomed(a) && !Doomed(b);
}

void WorldState::DispatchEvents() {
    // Triggers first, then collisions, each in the pairs' order.
    for (int pass = 0; pass < 2; ++pass) {
        const bool triggerPass = pass == 0;
        for (const PhysicsEvent& ev : events) {
            const PairRecord& p = ev.fromPrevious ? previous[ev.pair] : pairs[ev.pair];
            if (p.trigger != triggerPass || !PairStillValid(p)) continue;
            if (triggerPass)
                SendTriggers(ev.kind, p);
            else
                SendCollisions(ev.kind, p);
        }
    }
    // The current pairs become the previous ones; the old buffer is reused next step.
    std::swap(previous, pairs);
}

void WorldState::SendTriggers(EventKind kind, const PairRecord& p) {
    auto call = [kind](Component& comp, Collider& other) {
        switch (kind) {
            case EventKind::Enter: comp.OnTriggerEnter(other); break;
            case EventKind::Stay: comp.OnTriggerStay(other); break;
            case EventKind::Exit: comp.OnTriggerExit(other); break;
        }
    };
    DeliverToColliderAndBody(Side{p, true}, [] {}, call);
    if (PairStillValid(p)) DeliverToColliderAndBody(Side{p, false}, [] {}, call);
}

void WorldState::SendCollisions(EventKind kind, const PairRecord& p) {
    const bool exit = kind == EventKind::Exit;
    Collision collision;
    auto call = [kind, &collision](Component& comp, Collider&) {
        switch (kind) {
            case EventKind::Enter: comp.OnCollisionEnter(collision); break;
            case EventKind::Stay: comp.OnCollisionStay(collision); break;
            case EventKind::Exit: comp.OnCollisionExit(collision); break;
        }
    };
    // What one side's listeners receive: the other collider, and the contacts oriented for the
    // side (as kept for a, turned round for b, as they are asked for). Every field is set again
    // for b: a's listeners could not change it (they get it const), only what it names.
    auto about = [&](bool forA) {
        Collider* other = forA ? p.b : p.a;
        collision.collider = other;
        collision.rigidbody = AttachedBody(other);
        collision.gameObject = other->gameObject();
        collision.transform = other->transform();
        if (exit) return;
        const std::span<const ContactPoint> points(contacts.data() + p.first, p.count);
        collision.relativeVelocity = forA ? p.relativeVelocity : -p.relativeVelocity;
        collision.impulse = forA ? p.impulse : -p.impulse;
        if (forA) collision.SetContacts(points);
        else collision.SetContactsSeenFromOther(points, flipped);
    };
    DeliverToColliderAndBody(Side{p, true}, [&] { about(true); }, call);
    if (!PairStillValid(p)) return;
    DeliverToColliderAndBody(Side{p, false}, [&] { about(false); }, call);
}

}  // namespace detail
}  // namespace engine
