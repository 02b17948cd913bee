/*
 * Carries out the chained steps that turn a bare game object into a finished piece of a scene,
 * along with small helpers for empty nodes, sounds and layers. Each step changes the object at
 * once through the maker's pointer and hands back the same maker, so the order of calls is the
 * order of effects. The maker does not own the object; its one piece of extra state is the last
 * collider it added, which Trigger relies on.
 */
#include "scenes/common/scene_object.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace scenes::kit {

using engine::GameObject;
using engine::Transform;

// Sets position and rotation together, so leaving out the rotation resets it to identity. Turn(0,
// 90, 0).At(p) therefore ends up unturned, while At(p).Turn(0, 90, 0) keeps the turn.
ObjectMaker& ObjectMaker::At(const Vector3& local, const Quaternion& rotation) {
    go_->transform()->SetLocalPositionAndRotation(local, rotation);
    return *this;
}

ObjectMaker& ObjectMaker::Turn(float xDeg, float yDeg, float zDeg) {
    go_->transform()->setLocalRotation(Quaternion::Euler(xDeg, yDeg, zDeg));
    return *this;
}

ObjectMaker& ObjectMaker::Scale(const Vector3& local) {
    go_->transform()->setLocalScale(local);
    return *this;
}

ObjectMaker& ObjectMaker::Tag(std::string tag) {
    go_->setTag(std::move(tag));
    return *this;
}

ObjectMaker& ObjectMaker::Layer(int layer) {
    go_->setLayer(layer);
    return *this;
}

ObjectMaker& ObjectMaker::Inactive() {
    go_->SetActive(false);
    return *this;
}

// The filter holds the shape and the renderer its material; the two are added as a pair, with the
// filter first. The material is shared, not copied, so a later change to it shows on every object
// using it.
ObjectMaker& ObjectMaker::Mesh(MeshPtr mesh, const MaterialPtr& material) {
    go_->AddComponent<engine::MeshFilter>(std::move(mesh));
    go_->AddComponent<engine::MeshRenderer>(material);
    return *this;
}

// The size goes into the mesh itself and the object's scale is left alone, so children placed
// under it are not stretched.
ObjectMaker& ObjectMaker::Box(const Vector3& size, const MaterialPtr& material) {
    return Mesh(engine::MakeBoxMesh(size), material);
}

// Ends by adding the collider, so Solid(...).Trigger() turns this box into a trigger while the
// mesh stays drawn.
ObjectMaker& ObjectMaker::Solid(const Vector3& size, const MaterialPtr& material) {
    return Box(size, material).BoxCollider(size);
}

ObjectMaker& ObjectMaker::BoxCollider(const Vector3& size, const Vector3& centre) {
    auto* box = go_->AddComponent<engine::BoxCollider>();
    box->setCenter(centre);
    box->setSize(size);
    lastCollider_ = box;
    return *this;
}

ObjectMaker& ObjectMaker::SphereCollider(float radius, const Vector3& centre) {
    auto* sphere = go_->AddComponent<engine::SphereCollider>();
    sphere->setCenter(centre);
    sphere->setRadius(radius);
    lastCollider_ = sphere;
    return *this;
}

ObjectMaker& ObjectMaker::CapsuleCollider(float radius, float height, int direction, const Vector3& centre) {
    auto* capsule = go_->AddComponent<engine::CapsuleCollider>();
    capsule->setCenter(centre);
    capsule->setRadius(radius);
    capsule->setHeight(height);
    capsule->setDirection(direction);
    lastCollider_ = capsule;
    return *this;
}

// Does nothing if this maker has added no collider. That includes Edit on an object that already
// has one: the maker starts with no record of it.
ObjectMaker& ObjectMaker::Trigger() {
    if (lastCollider_) lastCollider_->setIsTrigger(true);
    return *this;
}

ObjectMaker& ObjectMaker::Body(float mass) {
    go_->AddComponent<engine::Rigidbody>()->setMass(mass);
    return *this;
}

Transform* ObjectMaker::transform() const { return go_->transform(); }

// The world creates the object; the returned maker only points at it and can be dropped once the
// chain ends.
ObjectMaker Make(engine::World& world, std::string name, Transform* parent) {
    return ObjectMaker(*world.CreateGameObject(std::move(name), parent));
}

ObjectMaker Edit(GameObject& object) { return ObjectMaker(object); }

GameObject* Node(engine::World& world, std::string name, Transform* parent, const Vector3& local,
                 const Quaternion& rotation) {
    // The maker converts to the object's pointer on return, so nothing refers to the temporary
    // maker afterwards.
    return Make(world, std::move(name), parent).At(local, rotation);
}

Transform* Point(engine::World& world, Transform* parent, std::string name, const Vector3& local,
                 const Vector3& euler) {
    return Make(world, std::move(name), parent).At(local, Quaternion::Euler(euler)).transform();
}

engine::AudioSource* AddSound(GameObject& object, std::shared_ptr<engine::AudioClip> clip,
                              const SoundOptions& options) {
    auto* source = object.AddComponent<engine::AudioSource>();
    // Without a clip the remaining settings are still applied, so the source is ready when a clip
    // is set later.
    if (clip) source->setClip(std::move(clip));
    source->setVolume(options.volume);
    source->setLoop(options.loop);
    source->setPlayOnAwake(options.playOnAwake);
    return source;
}

// Visits the root first, then each child with its whole subtree, overwriting layers that parts
// were given earlier. Objects attached afterwards are not covered, so call it once the hierarchy
// is complete. The root must not be null.
void SetLayerBelow(Transform* root, int layer) {
    root->gameObject()->setLayer(layer);
    for (int i = 0; i < root->childCount(); ++i) SetLayerBelow(root->GetChild(i), layer);
}

}  // namespace scenes::kit
