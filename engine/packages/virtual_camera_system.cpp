#include "engine/packages/virtual_camera_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_brain.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void VirtualCameraSystem::Add(VirtualCamera* camera) { AddOnce(cameras_, camera); }
void VirtualCameraSystem::Remove(VirtualCamera* camera) { EraseOne(cameras_, camera); }
void VirtualCameraSystem::Add(CameraBrain* brain) { AddOnce(brains_, brain); }
void VirtualCameraSystem::Remove(CameraBrain* brain) { EraseOne(brains_, brain); }

VirtualCamera* VirtualCameraSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationStamp() > best->activationStamp()))
            best = c;
    }
    return best;
}

void VirtualCameraSystem::OnAfterLateUpdate() {
    const float dt = world_->time().deltaTime;
    // Indexing, not iterators: a camera's update can't unregister anything, but stay robust.
    for (size_t i = 0; i < cameras_.size(); ++i) cameras_[i]->UpdateCameraState(dt);
    VirtualCamera* live = LiveCamera();
    for (size_t i = 0; i < brains_.size(); ++i) brains_[i]->UpdateBrain(live, dt);
}

}  // namespace engine
