#pragma once
// The full-screen stand-in for an interstitial, rewarded or app-open ad: a dark panel with a
// label and a close button on an overlay canvas above every other interface, so the game under
// it takes no pointer while the "ad" is up. One shows at a time; it survives scene loads.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

class Button;
class GameObject;
class World;

class AdPlaceholder {
public:
    // Above any canvas a scene is likely to author.
    static constexpr int kSortingOrder = 32000;

    // Builds the overlay in `world`. `onClose` runs when the close button is clicked (or
    // Close() is called), after the overlay is gone; `onClick` when the panel itself is clicked.
    // Refused (false) while another one is showing.
    bool Show(World& world, const std::string& label, std::function<void()> onClose, std::function<void()> onClick);
    bool isShowing() const { return root_.get() != nullptr; }
    // Closes as the button does. False when nothing is showing.
    bool Close();
    // Clicks the ad as the panel does. False when nothing is showing.
    bool Click();

    // The overlay's parts while it shows (null otherwise), for tests and the inspector.
    GameObject* root() const { return root_.get(); }
    Button* closeButton() const;
    const std::string& label() const { return label_; }

private:
    Ref<GameObject> root_;
    Ref<Button> close_;
    std::string label_;
    std::function<void()> onClose_;
    std::function<void()> onClick_;
};

}  // namespace engine
