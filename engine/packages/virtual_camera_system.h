#pragma once
// The world's registry of active virtual cameras and camera brains. After LateUpdate and the
// frame's animation (order 0) and before rendering and the audio listener (order 100) it moves
// every active virtual camera, then lets every brain show the live one.
#include <cstdint>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class VirtualCamera;
class CameraBrain;

class VirtualCameraSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 50;
    int order() const override { return kOrder; }

    // Highest priority among the active cameras; on a tie the latest activation. Null if none.
    VirtualCamera* LiveCamera() const;
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }
    const std::vector<CameraBrain*>& brains() const { return brains_; }

    void OnAfterLateUpdate() override;

    // Registration (components call these from OnEnable / OnDisable).
    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);
    uint64_t NextActivationStamp() { return ++lastStamp_; }

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    uint64_t lastStamp_ = 0;
};

}  // namespace engine
