#pragma once
// Places every enabled NavigationMarker after the frame's camera work (virtual cameras run at
// order 50 of the after-late-update moment) and before the frame is drawn.
#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class NavigationMarker;

class NavigationMarkerRegistry final : public WorldSystem {
public:
    static constexpr int kOrder = 60;
    int order() const override { return kOrder; }
    void OnAfterLateUpdate() override;

    void Add(NavigationMarker* marker);
    void Remove(NavigationMarker* marker);
    const std::vector<NavigationMarker*>& markers() const { return markers_; }

private:
    std::vector<NavigationMarker*> markers_;
};

}  // namespace engine
