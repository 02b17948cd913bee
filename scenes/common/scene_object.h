#pragma once
// Making scene objects in one expression. Every builder needs the same few steps for a piece of
// the world: an object under a parent at a local pose, a mesh with its material, a collider
// (solid or trigger), a body, a tag and a layer. ObjectMaker does each step in one short call
// and returns itself, so a whole object reads as one line and no builder writes its own
// Node/Shape/Solid helpers again:
//
//     kit::Make(world, "Wall").At({12, 1.25f, 20}).Solid({1, 2.5f, 40}, materials.brick);
//     kit::Make(world, "Seat", model).At({0, 0.78f, -0.33f}).Box({0.28f, 0.09f, 0.6f}, seat).Layer(8);
//     kit::Make(world, "Gate").At(centre).BoxCollider(size).Trigger().Tag("Player");
//
// Components are added in call order (the dump lists them so). The maker converts to the
// GameObject* it made; kit::Edit(go) gives the same steps on an object that already exists.
#include <memory>
#include <string>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace scenes::kit {

using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Quaternion;
using engine::Vector3;

class ObjectMaker {
public:
    explicit ObjectMaker(engine::GameObject& object) : go_(&object) {}

    // ---- place ----
    ObjectMaker& At(const Vector3& local, const Quaternion& rotation = Quaternion::identity());
    ObjectMaker& Turn(float xDeg, float yDeg, float zDeg);  // local rotation from euler angles
    ObjectMaker& Scale(const Vector3& local);
    ObjectMaker& Tag(std::string tag);
    ObjectMaker& Layer(int layer);
    ObjectMaker& Inactive();  // hidden until something shows it

    // ---- look ----
    ObjectMaker& Mesh(MeshPtr mesh, const MaterialPtr& material);
    ObjectMaker& Box(const Vector3& size, const MaterialPtr& material);  // a box mesh
    // A box mesh and a box collider of the same size.
    ObjectMaker& Solid(const Vector3& size, const MaterialPtr& material);

    // ---- physics ----
    ObjectMaker& BoxCollider(const Vector3& size, const Vector3& centre = {});
    ObjectMaker& SphereCollider(float radius, const Vector3& centre = {});
    // direction: 0 x, 1 y, 2 z (the capsule's long axis).
    ObjectMaker& CapsuleCollider(float radius, float height, int direction = 1, const Vector3& centre = {});
    ObjectMaker& Trigger();  // the collider added last becomes a trigger
    ObjectMaker& Body(float mass);  // a dynamic rigid body

    engine::GameObject* go() const { return go_; }
    engine::Transform* transform() const;
    operator engine::GameObject*() const { return go_; }

private:
    engine::GameObject* go_;
    engine::Collider* lastCollider_ = nullptr;
};

// A new object named `name` under `parent` (null: a root object) at the parent's origin.
ObjectMaker Make(engine::World& world, std::string name, engine::Transform* parent = nullptr);
// The same steps on an object that exists already (a bone, a template's root).
ObjectMaker Edit(engine::GameObject& object);

// An empty object at a local pose: a pivot, a frame or a parent for parts.
engine::GameObject* Node(engine::World& world, std::string name, engine::Transform* parent,
                         const Vector3& local = {}, const Quaternion& rotation = Quaternion::identity());
// An empty object used as a place (a target, a spawn point, a route end), by euler angles.
engine::Transform* Point(engine::World& world, engine::Transform* parent, std::string name, const Vector3& local,
                         const Vector3& euler = {});

// A sound source on an object: `clip` may be null (the source then stays silent until one is
// set). A looping source that plays on wake is an engine hum; a one-shot waits to be played.
struct SoundOptions {
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
};
engine::AudioSource* AddSound(engine::GameObject& object, std::shared_ptr<engine::AudioClip> clip,
                              const SoundOptions& options = {});

// Sets the layer of an object and of everything below it.
void SetLayerBelow(engine::Transform* root, int layer);

}  // namespace scenes::kit
