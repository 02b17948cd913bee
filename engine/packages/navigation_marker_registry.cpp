#include "engine/packages/navigation_marker_registry.h"

#include <algorithm>

#include "engine/packages/navigation_marker_element.h"

namespace engine {

void NavigationMarkerRegistry::OnAfterLateUpdate() {
    // Index loop: placing a marker never adds or removes one, but stay safe if a graphic's
    // callback ever does.
    for (size_t i = 0; i < markers_.size(); ++i) markers_[i]->Place();
}

void NavigationMarkerRegistry::Add(NavigationMarker* marker) {
    if (std::find(markers_.begin(), markers_.end(), marker) == markers_.end()) markers_.push_back(marker);
}

void NavigationMarkerRegistry::Remove(NavigationMarker* marker) {
    markers_.erase(std::remove(markers_.begin(), markers_.end(), marker), markers_.end());
}

}  // namespace engine
