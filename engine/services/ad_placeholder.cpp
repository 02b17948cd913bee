/*
 * Builds a full-screen overlay from UI objects and turns taps on it into two callbacks. Show
 * creates the canvas, the panel and the close button and then stores the callbacks; Click runs the
 * click callback and leaves the overlay up, while Close destroys the overlay and runs the close
 * callback. The methods share root_: while it is null nothing is showing, and Click and Close
 * return false.
 */
#include "engine/services/ad_placeholder.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

GameObject* MakeChild(World& world, const char* name, GameObject* parent) {
    GameObject* go = world.CreateGameObject(name, parent->transform());
    go->AddComponent<RectTransform>();
    return go;
}

Text* AddLabel(GameObject* go, const std::string& text, int size) {
    Text* t = go->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setColor(Color::white());
    // Text takes no raycasts, so a tap on a label goes to the panel or button behind it.
    t->setRaycastTarget(false);
    return t;
}

}  // namespace

bool AdPlaceholder::Show(World& world, const std::string& label, std::function<void()> onClose,
                         std::function<void()> onClick) {
    if (isShowing()) return false;
    // Pointers reach the close button only through the event system; make sure there is one.
    world.GetSystem<EventSystem>();

    GameObject* root = world.CreateGameObject("Ad Placeholder");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->setSortingOrder(kSortingOrder);
    world.DontDestroyOnLoad(root);

    // The panel is a button too: a tap on the ad body is the ad's click.
    GameObject* panel = MakeChild(world, "Panel", root);
    panel->GetComponent<RectTransform>()->StretchToParent();
    panel->AddComponent<Image>()->setColor(Color(0.06f, 0.06f, 0.08f, 0.96f));
    // The listeners capture this, so the AdPlaceholder must stay at its address for as long as the
    // overlay can be clicked.
    panel->AddComponent<Button>()->onClick.AddListener([this] { Click(); });

    GameObject* text = MakeChild(world, "Label", panel);
    text->GetComponent<RectTransform>()->StretchToParent();
    AddLabel(text, label, 36);

    GameObject* close = MakeChild(world, "Close", panel);
    RectTransform* rt = close->GetComponent<RectTransform>();
    // Anchors and pivot share the parent's (1, 1) corner, so the negative offset moves the 160 by
    // 72 button 24 units in from both edges.
    rt->setAnchorMin({1, 1});
    rt->setAnchorMax({1, 1});
    rt->setPivot({1, 1});
    rt->setAnchoredPosition({-24, -24});
    rt->setSizeDelta({160, 72});
    close->AddComponent<Image>()->setColor(Color(0.3f, 0.3f, 0.32f, 1.0f));
    Button* button = close->AddComponent<Button>();
    button->onClick.AddListener([this] { Close(); });
    GameObject* closeText = MakeChild(world, "Text", close);
    closeText->GetComponent<RectTransform>()->StretchToParent();
    AddLabel(closeText, "Close", 28);

    root_ = root;
    close_ = button;
    label_ = label;
    onClose_ = std::move(onClose);
    onClick_ = std::move(onClick);
    return true;
}

bool AdPlaceholder::Close() {
    GameObject* root = root_.get();
    if (!root) return false;
    root->world().Destroy(root);
    // Clearing root_ makes isShowing() false before the close handler runs; otherwise a Show from
    // inside the handler could be refused.
    root_ = nullptr;
    close_ = nullptr;
    onClick_ = nullptr;
    // Moved out first: the close handler may show the next ad, which installs its own.
    std::function<void()> done = std::move(onClose_);
    onClose_ = nullptr;
    if (done) done();
    return true;
}

bool AdPlaceholder::Click() {
    if (!isShowing()) return false;
    // The callback stays installed, so each further tap reports another click.
    if (onClick_) onClick_();
    return true;
}

Button* AdPlaceholder::closeButton() const { return close_.get(); }

}  // namespace engine
