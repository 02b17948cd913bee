#pragma once
// The full-screen stand-in for an interstitial, rewarded or app-open ad: a dark panel that says
// plainly it is a test ad, with the format, the ad unit, a countdown and a close button, on an
// overlay canvas above every other interface, so the game under it takes no pointer while the
// "ad" is up. One shows at a time; it survives scene loads.
//
// The countdown runs in real time. For a rewarded ad it is the watch time: a close before it
// ends is a skip. For the other formats it only tells how long a real ad of the kind would run.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

class Button;
class GameObject;
class Text;
class World;

struct AdPlaceholderContent {
    std::string title;  // "Interstitial", "Rewarded ad", ...
    std::string unit;   // the ad unit it stands for
    double countdownSeconds = 0;
    bool rewarded = false;
};

class AdPlaceholder {
public:
    // Above any canvas a scene is likely to author.
    static constexpr int kSortingOrder = 32000;

    // Builds the overlay in `world`. `onClose` runs when the close button is clicked (or Close()
    // is called), after the overlay is gone, told whether the countdown had run out; `onClick`
    // when the panel itself is clicked. Refused (false) while another one is showing.
    bool Show(World& world, AdPlaceholderContent content, std::function<void(bool watched)> onClose,
              std::function<void()> onClick);
    bool isShowing() const { return root_.get() != nullptr; }
    // Refreshes the countdown line; the services call it at every frame start. The text changes
    // only when the whole second shown changes.
    void Tick();
    // Closes as the button does. False when nothing is showing.
    bool Close();
    // Clicks the ad as the panel does. False when nothing is showing.
    bool Click();

    // The overlay's parts while it shows (null otherwise), for tests and the inspector.
    GameObject* root() const { return root_.get(); }
    Button* closeButton() const;
    // "Test ad: <title>\n<unit>".
    const std::string& label() const { return label_; }
    // The countdown line as shown now ("" when nothing shows).
    std::string countdownText() const;
    // Real seconds left of the countdown, 0 once it has run out.
    double secondsLeft() const;

private:
    double Now() const;
    std::string CountdownLine(int wholeSecondsLeft) const;

    Ref<GameObject> root_;
    Ref<Button> close_;
    Ref<Text> countdown_;
    std::string label_;
    AdPlaceholderContent content_;
    double shownAt_ = 0;
    int shownSecondsLeft_ = -1;
    std::function<void(bool)> onClose_;
    std::function<void()> onClick_;
};

}  // namespace engine
