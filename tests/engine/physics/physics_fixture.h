/*
 * Gives the physics tests a world of their own and short ways to fill it. The builders stack up:
 * Object places an empty game object, AddBox gives it a shape, BoxBody adds a Rigidbody, and
 * FreeBody takes away gravity and angular drag; a box left without a Rigidbody serves as static
 * geometry. Time passes when a test calls Steps. ContactLog is a component to put on an object,
 * where it tallies the callbacks that arrive during those steps.
 */
#pragma once
// A world with helpers to build bodies and static geometry, stepped one fixed step per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::test {

class PhysicsFixture : public ::testing::Test {
public:
    // The frame time handed to World::Step. It has to equal the world's fixed step, or a frame
    // would no longer hold exactly one.
    static constexpr float kDt = 0.02f;

    // Holds the objects the helpers create, so the pointers they return are borrowed and end with
    // their object or with this world.
    World world;

    PhysicsWorld& physics() { return world.GetSystem<PhysicsWorld>(); }

    // One frame holding exactly one fixed step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    // The position is set after parenting and through setPosition, so pos is a world position even
    // when a parent is given.
    GameObject* Object(const std::string& name, const Vector3& pos, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        go->transform()->setPosition(pos);
        return go;
    }

    BoxCollider* AddBox(GameObject* go, const Vector3& size, const Vector3& center = {}) {
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setCenter(center);
        return box;
    }

    // A static box (ground, wall).
    GameObject* StaticBox(const std::string& name, const Vector3& pos, const Vector3& size) {
        GameObject* go = Object(name, pos);
        AddBox(go, size);
        return go;
    }

    // Centred half a metre down and 1 m thick, so its top is at y 0 and a unit box rests with its
    // centre at 0.5.
    GameObject* Ground() { return StaticBox("ground", {0, -0.5f, 0}, {100, 1, 100}); }

    // A dynamic box body.
    Rigidbody* BoxBody(const std::string& name, const Vector3& pos, const Vector3& size = Vector3::one(),
                       float mass = 1.0f) {
        GameObject* go = Object(name, pos);
        AddBox(go, size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(mass);
        return rb;
    }

    // Nothing but the test's own pushes and contacts changes its motion, so expected velocities
    // can be worked out by hand. Linear drag keeps its default.
    Rigidbody* FreeBody(const std::string& name, const Vector3& pos, float mass = 1.0f) {
        Rigidbody* rb = BoxBody(name, pos, Vector3::one(), mass);
        rb->setUseGravity(false);
        rb->setAngularDrag(0);
        return rb;
    }
};

// Counts every physics callback its object receives.
class ContactLog : public Component {
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    // Trigger and collision entries share this list, in the order they arrive.
    std::vector<std::string> enteredBy;
    // These and the enter fields below describe the first collision; later ones leave them alone.
    Vector3 enterImpulse, enterRelativeVelocity, enterNormal;
    int enterContacts = 0;
    // Borrowed pointers, to be read while the other object still exists.
    Collider* enterCollider = nullptr;
    Rigidbody* enterBody = nullptr;

    void OnTriggerEnter(Collider& other) override {
        ++triggerEnter;
        enteredBy.push_back(other.gameObject()->name());
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider&) override { ++triggerExit; }
    void OnCollisionEnter(const Collision& c) override {
        // The old count is tested and then raised, so each entry is counted but just the first is
        // recorded.
        if (collisionEnter++ == 0) {
            enterImpulse = c.impulse;
            enterRelativeVelocity = c.relativeVelocity;
            enterContacts = c.contactCount();
            // A collision may come without contact points; the normal then stays zero instead of
            // reading a contact that is not there.
            enterNormal = c.contactCount() > 0 ? c.GetContact(0).normal : Vector3{};
            enterCollider = c.collider;
            enterBody = c.rigidbody;
        }
        enteredBy.push_back(c.gameObject->name());
    }
    void OnCollisionStay(const Collision&) override { ++collisionStay; }
    void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

}  // namespace engine::test
