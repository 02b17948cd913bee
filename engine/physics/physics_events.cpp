// Trigger and collision callbacks. After each step the dispatcher's manifolds are read into
// pairs of colliders keyed by their serials (fresh each time a collider enters the world), the
// pairs are compared with the previous step's, and only then are the components called: a
// callback may hide, destroy or create objects without disturbing what is being read.
#include <algorithm>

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

bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*partId0*/, int index0,
                      const btCollisionObjectWrapper* w1, int /*partId1*/, int index1) {
    const btCollisionObject* o0 = w0->getCollisionObject();
    const btCollisionObject* o1 = w1->getCollisionObject();
    if (!IsOurs(o0) || !IsOurs(o1)) return false;
    const Collider* c0 = WorldState::ColliderOf(o0, index0);
    const Collider* c1 = WorldState::ColliderOf(o1, index1);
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
bool Doomed(const Collider* c) {
    return c->destroyRequested() || !c->gameObject() || c->gameObject()->destroyRequested();
}

bool KeyLess(uint64_t alo, uint64_t ahi, uint64_t blo, uint64_t bhi) { return alo != blo ? alo < blo : ahi < bhi; }

Vector3 BodyVelocity(const Collider* c) {
    const Rigidbody* rb = WorldState::AttachedBody(c);
    if (!rb) return Vector3::zero();
    const BodyState* bs = WorldState::StateOf(rb);
    return bs && bs->inWorld ? bs->preStepVelocity : Vector3::zero();
}

// Calls `fn` on every component of the object (disabled ones too: a disabled zone still hears its
// contacts), stopping when the object goes away or `alive` says the callback's subject is gone.
template <class Alive, class Fn>
void Deliver(GameObject* target, Alive&& alive, Fn&& fn) {
    if (!target) return;
    Ref<GameObject> go(target);
    for (size_t i = 0;; ++i) {
        GameObject* g = go.get();
        if (!g || !alive() || i >= g->components().size()) return;
        Component* comp = g->components()[i].get();
        if (!comp || comp->destroyRequested() || !comp->type().hasContactCallbacks) continue;
        fn(*comp);
    }
}

bool HasContactListener(const GameObject* go) {
    if (!go) return false;
    for (const auto& c : go->components())
        if (c && c->type().hasContactCallbacks) return true;
    return false;
}

// Calls `fn(component, other)` on the components of self's object, then of its body's object
// when that is another one. Delivery stops once either collider is gone or doomed, or self has
// left the world (or come back under a new serial) from inside a callback.
template <class Fn>
void DeliverToColliderAndBody(Collider* self, Collider* other, Fn&& fn) {
    GameObject* own = self->gameObject();
    Rigidbody* body = WorldState::AttachedBody(self);
    GameObject* bodyOwner = body ? body->gameObject() : nullptr;
    // Most objects hear nothing: no handles to take, no calls to make.
    if (!HasContactListener(own) && (bodyOwner == own || !HasContactListener(bodyOwner))) return;
    const Ref<Collider> selfRef(self), otherRef(other);
    const uint64_t selfSerial = WorldState::StateOf(self)->serial;
    auto alive = [&] {
        const Collider* s = selfRef.get();
        const Collider* o = otherRef.get();
        return s && o && WorldState::StateOf(s)->registered && WorldState::StateOf(s)->serial == selfSerial &&
               !Doomed(s) && !Doomed(o);
    };
    auto call = [&](Component& comp) { fn(comp, *otherRef.get()); };
    const Ref<GameObject> bodyObject(bodyOwner);
    Deliver(own, alive, call);
    if (bodyObject && bodyObject.get() != own) Deliver(bodyObject.get(), alive, call);
}
}  // namespace

void WorldState::CollectContacts() {
    raw.clear();
    rawContacts.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        const int points = man->getNumContacts();
        if (points == 0 || !IsOurs(o0) || !IsOurs(o1)) continue;
        const bool trigger = o0->getUserIndex() == kKindTrigger || o1->getUserIndex() == kKindTrigger;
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
        Collider* c0 = ColliderOf(o0, fp.m_index0);
        Collider* c1 = ColliderOf(o1, fp.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        const ColliderState* s0 = StateOf(c0);
        const ColliderState* s1 = StateOf(c1);
        if (!s0 || !s1 || !s0->registered || !s1->registered) continue;
        const bool swap = s1->serial < s0->serial;
        RawContact rc;
        rc.a = swap ? c1 : c0;
        rc.b = swap ? c0 : c1;
        rc.lo = swap ? s1->serial : s0->serial;
        rc.hi = swap ? s0->serial : s1->serial;
        rc.trigger = trigger;
        rc.first = static_cast<uint32_t>(rawContacts.size());
        if (!trigger) {
            // Bullet's normal points from body 1 toward body 0; impulses push body 0 along it.
            const float sign = swap ? -1.0f : 1.0f;
            btVector3 impulse(0, 0, 0);
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = man->getContactPoint(p);
                impulse += pt.m_normalWorldOnB * pt.getAppliedImpulse();
                if (pt.getDistance() > limit) continue;
                ContactPoint cp;
                cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = FromBt(pt.m_normalWorldOnB) * sign;
                cp.separation = pt.getDistance();
                cp.thisCollider = rc.a;
                cp.otherCollider = rc.b;
                rawContacts.push_back(cp);
            }
            rc.impulse = FromBt(impulse) * sign;
        }
        rc.count = static_cast<uint32_t>(rawContacts.size()) - rc.first;
        raw.push_back(rc);
    }
    std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
        if (x.lo != y.lo || x.hi != y.hi) return KeyLess(x.lo, x.hi, y.lo, y.hi);
        return x.first < y.first;
    });

    // One record per pair of colliders, its contact points side by side.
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
            pr.impulse += r.impulse;
            for (uint32_t k = 0; k < r.count; ++k) contacts.push_back(rawContacts[r.first + k]);
        }
        pr.count = static_cast<uint32_t>(contacts.size()) - pr.first;
        pr.relativeVelocity = BodyVelocity(head.b) - BodyVelocity(head.a);
        pairs.push_back(std::move(pr));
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

bool WorldState::PairStillValid(const PairRecord& p) const {
    const Collider* a = p.a.get();
    const Collider* b = p.b.get();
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
            Collider* a = p.a.get();
            Collider* b = p.b.get();
            if (triggerPass) {
                SendTrigger(ev.kind, a, b);
                if (PairStillValid(p)) SendTrigger(ev.kind, b, a);
                continue;
            }
            const bool exit = ev.kind == EventKind::Exit;
            Collision ca;
            ca.collider = b;
            ca.rigidbody = AttachedBody(b);
            ca.gameObject = b->gameObject();
            ca.transform = b->transform();
            if (!exit) {
                ca.relativeVelocity = p.relativeVelocity;
                ca.impulse = p.impulse;
                ca.SetContacts(std::span<const ContactPoint>(contacts.data() + p.first, p.count));
            }
            SendCollision(ev.kind, a, ca);
            if (!PairStillValid(p)) continue;
            flipped.clear();
            if (!exit) {
                for (uint32_t k = 0; k < p.count; ++k) {
                    ContactPoint cp = contacts[p.first + k];
                    cp.normal = -cp.normal;
                    std::swap(cp.thisCollider, cp.otherCollider);
                    flipped.push_back(cp);
                }
            }
            Collision cb;
            cb.collider = a;
            cb.rigidbody = AttachedBody(a);
            cb.gameObject = a->gameObject();
            cb.transform = a->transform();
            if (!exit) {
                cb.relativeVelocity = -p.relativeVelocity;
                cb.impulse = -p.impulse;
                cb.SetContacts(flipped);
            }
            SendCollision(ev.kind, b, cb);
        }
    }
    // The current pairs become the previous ones; the old buffer is reused next step.
    std::swap(previous, pairs);
}

void WorldState::SendTrigger(EventKind kind, Collider* self, Collider* other) {
    DeliverToColliderAndBody(self, other, [kind](Component& comp, Collider& o) {
        switch (kind) {
            case EventKind::Enter: comp.OnTriggerEnter(o); break;
            case EventKind::Stay: comp.OnTriggerStay(o); break;
            case EventKind::Exit: comp.OnTriggerExit(o); break;
        }
    });
}

void WorldState::SendCollision(EventKind kind, Collider* self, const Collision& collision) {
    DeliverToColliderAndBody(self, collision.collider, [kind, &collision](Component& comp, Collider&) {
        switch (kind) {
            case EventKind::Enter: comp.OnCollisionEnter(collision); break;
            case EventKind::Stay: comp.OnCollisionStay(collision); break;
            case EventKind::Exit: comp.OnCollisionExit(collision); break;
        }
    });
}

}  // namespace detail
}  // namespace engine
