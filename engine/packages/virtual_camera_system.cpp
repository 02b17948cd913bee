/*
 * Keeps the lists of registered cameras and brains and drives them once a frame. OnAfterLateUpdate
 * first updates the cameras, then picks the live one, then hands that same pointer and dt to the
 * brains, so they show this frame's poses and not the last frame's.
 */
#include "engine/packages/virtual_camera_system.h"

#include <algorithm>

#include "engine/core/member_list.h"
#include "engine/core/world.h"
#include "engine/packages/virtual_camera.h"
#include "engine/packages/virtual_camera_brain.h"

namespace engine {

void VirtualCameraSystem::Add(VirtualCamera* camera) { AddMember(cameras_, camera); }
void VirtualCameraSystem::Remove(VirtualCamera* camera) { RemoveMember(cameras_, camera); }
void VirtualCameraSystem::Add(CameraBrain* brain) { AddMember(brains_, brain); }
void VirtualCameraSystem::Remove(CameraBrain* brain) { RemoveMember(brains_, brain); }

VirtualCamera* VirtualCameraSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        // Stamps count up from NextActivationStamp, so with priorities 10, 10 and 5 the later
        // activated of the two tens wins, whatever the list order.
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
    // Null when no camera is registered; UpdateBrain then returns at once.
    VirtualCamera* live = LiveCamera();
    for (size_t i = 0; i < brains_.size(); ++i) brains_[i]->UpdateBrain(live, dt);
}

}  // namespace engine
