/*
 * Builds a full-screen panel out of ordinary UI objects, keeps its countdown line current and
 * takes it down again, telling its owner whether the countdown had run out. Show creates the
 * object tree, stores references to the parts needed later and notes the start time; Tick works
 * out the line from that time; Close destroys the tree and then runs the close handler. The root
 * reference doubles as the showing flag, which Show, Close and Click test before they act.
 */
#include "engine/services/ad_placeholder.h"

#include <cmath>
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

// A full-width band of the panel between two heights (fractions of the screen, from the bottom).
GameObject* MakeBand(World& world, const char* name, GameObject* parent, float bottom, float top) {
    GameObject* go = MakeChild(world, name, parent);
    RectTransform* rt = go->GetComponent<RectTransform>();
    rt->setAnchorMin({0, bottom});
    rt->setAnchorMax({1, top});
    // With zero offsets the rectangle is exactly the anchored fraction of its parent: 0.72 to 0.86
    // on a panel 1000 units high covers 720 to 860.
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    return go;
}

Text* AddLabel(GameObject* go, const std::string& text, int size, Color color = Color::white()) {
    Text* t = go->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setColor(color);
    // Labels stay out of pointer hits, so a tap on the text lands on the panel or the close button
    // behind it.
    t->setRaycastTarget(false);
    return t;
}

const Color kPanel(0.06f, 0.06f, 0.08f, 1.0f);
const Color kBadge(0.95f, 0.75f, 0.1f, 1.0f);
const Color kMuted(0.7f, 0.7f, 0.75f, 1.0f);
const Color kCloseFace(0.85f, 0.2f, 0.2f, 1.0f);

}  // namespace

bool AdPlaceholder::Show(World& world, AdPlaceholderContent content, std::function<void(bool)> onClose,
                         std::function<void()> onClick) {
    // Refusing before anything is built leaves the running ad's handlers and clock untouched.
    if (isShowing()) return false;
    // Pointers reach the close button only through the event system; make sure there is one.
    world.GetSystem<EventSystem>();

    GameObject* root = world.CreateGameObject("AdPlaceholder");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->setSortingOrder(kSortingOrder);
    world.DontDestroyOnLoad(root);

    // The panel is a button too: a tap on the ad body is the ad's click.
    GameObject* panel = MakeChild(world, "Panel", root);
    panel->GetComponent<RectTransform>()->StretchToParent();
    panel->AddComponent<Image>()->setColor(kPanel);
    // This listener and the close button's hold a bare this, so the placeholder has to outlive the
    // overlay.
    panel->AddComponent<Button>()->onClick.AddListener([this] { Click(); });

    AddLabel(MakeBand(world, "Badge", panel, 0.72f, 0.86f), "TEST AD", 64, kBadge);
    AddLabel(MakeBand(world, "Title", panel, 0.56f, 0.68f), content.title, 44);
    AddLabel(MakeBand(world, "Unit", panel, 0.48f, 0.56f), "ad unit " + content.unit, 24, kMuted);
    Text* countdown = AddLabel(MakeBand(world, "Countdown", panel, 0.30f, 0.42f), "", 36);
    AddLabel(MakeBand(world, "Note", panel, 0.08f, 0.16f), "No ad network here: the SDK stand-in shows this instead",
             20, kMuted);

    GameObject* close = MakeChild(world, "Close", panel);
    RectTransform* rt = close->GetComponent<RectTransform>();
    // Anchors and pivot all sit in the top right corner, so the button's own corner lies 24 units
    // in from both edges and the button reaches 180 left and 72 down from there.
    rt->setAnchorMin({1, 1});
    rt->setAnchorMax({1, 1});
    rt->setPivot({1, 1});
    rt->setAnchoredPosition({-24, -24});
    rt->setSizeDelta({180, 72});
    close->AddComponent<Image>()->setColor(kCloseFace);
    Button* button = close->AddComponent<Button>();
    button->onClick.AddListener([this] { Close(); });
    GameObject* closeText = MakeChild(world, "Text", close);
    closeText->GetComponent<RectTransform>()->StretchToParent();
    AddLabel(closeText, "X  Close", 28);

    root_ = root;
    close_ = button;
    countdown_ = countdown;
    // Built before the next line moves the title and unit away.
    label_ = Log::Str("Test ad: ", content.title, "\n", content.unit);
    content_ = std::move(content);
    // Now reads the clock through root_ and gives 0 while that is null, so root_ has to be set
    // first.
    shownAt_ = Now();
    // The countdown is clamped at 0 and can never equal -1, so the Tick below writes the first
    // line even when the countdown is 0.
    shownSecondsLeft_ = -1;
    onClose_ = std::move(onClose);
    onClick_ = std::move(onClick);
    Tick();
    return true;
}

double AdPlaceholder::Now() const {
    const GameObject* root = root_.get();
    return root ? root->world().time().realtimeSinceStartup : 0.0;
}

double AdPlaceholder::secondsLeft() const {
    if (!isShowing()) return 0;
    // A 5 second countdown shown at 100.0 has 1.8 left at 103.2 and 0 at 106. A countdown of 0 or
    // less counts as run out from the start.
    const double left = content_.countdownSeconds - (Now() - shownAt_);
    return left > 0 ? left : 0;
}

std::string AdPlaceholder::CountdownLine(int wholeSecondsLeft) const {
    if (content_.rewarded)
        return wholeSecondsLeft > 0 ? Log::Str("Reward in ", wholeSecondsLeft, " s (closing now skips it)")
                                    : std::string("Reward earned: close the ad to collect it");
    return wholeSecondsLeft > 0 ? Log::Str("Ad ends in ", wholeSecondsLeft, " s") : std::string("Ad finished");
}

void AdPlaceholder::Tick() {
    Text* text = countdown_.get();
    if (!text) return;
    // Rounded up, so 4.2 seconds left reads as 5 and the finished line appears only when no time
    // remains.
    const int left = static_cast<int>(std::ceil(secondsLeft()));
    if (left == shownSecondsLeft_) return;
    shownSecondsLeft_ = left;
    text->setText(CountdownLine(left));
}

std::string AdPlaceholder::countdownText() const {
    const Text* text = countdown_.get();
    return text ? std::string(text->text()) : std::string();
}

bool AdPlaceholder::Close() {
    GameObject* root = root_.get();
    if (!root) return false;
    // Read while root_ is still set: secondsLeft gives 0 once nothing shows, which would make
    // every close count as watched.
    const bool watched = secondsLeft() <= 0;
    root->world().Destroy(root);
    root_ = nullptr;
    close_ = nullptr;
    countdown_ = nullptr;
    onClick_ = nullptr;
    // Moved out first: the close handler may show the next ad, which installs its own.
    std::function<void(bool)> done = std::move(onClose_);
    // A moved-from std::function has an unspecified value, so it is emptied by hand. Doing this
    // after the handler ran would wipe the one a nested Show had just installed.
    onClose_ = nullptr;
    if (done) done(watched);
    return true;
}

// The overlay stays up after a click, so one ad can report several; the result is true even when
// no click handler was given.
bool AdPlaceholder::Click() {
    if (!isShowing()) return false;
    if (onClick_) onClick_();
    return true;
}

Button* AdPlaceholder::closeButton() const { return close_.get(); }

}  // namespace engine
