/*
 * Builds interface elements by layering: Element makes an object with its rect, Panel adds an
 * image to it, and the richer controls are put together from panels and labels. Names, rects and
 * colours flow down through these calls, while the control component goes on the outermost object,
 * where the caller wires it. The slider and the check box create their parts before the component
 * that refers to them. Child names matter too, since ButtonLabel finds its text by name.
 */
#include "scenes/common/ui_elements.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "scenes/common/ui_layout.h"

namespace scenes::kit {

using namespace engine;

GameObject* ScreenCanvas(World& world, std::string name, const CanvasOptions& options) {
    GameObject* root = world.CreateGameObject(std::move(name));
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->setSortingOrder(options.sortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(options.referenceResolution);
    scaler->setMatchWidthOrHeight(0.5f);
    return root;
}

// The shared base of the elements below. The canvas root does not use it, because it takes no
// parent or layout.
GameObject* Element(World& world, std::string name, Transform* parent, const RectLayout& rect) {
    GameObject* go = world.CreateGameObject(std::move(name), parent);
    go->AddComponent<RectTransform>()->setValues(rect);
    return go;
}

// Leaves the image's pointer-hit setting alone; callers that use a panel as decoration turn it off
// themselves.
Image* Panel(World& world, std::string name, Transform* parent, const RectLayout& rect, const Color& colour) {
    auto* image = Element(world, std::move(name), parent, rect)->AddComponent<Image>();
    image->setColor(colour);
    return image;
}

Image* Picture(World& world, std::string name, Transform* parent, const RectLayout& rect, SpriteRef sprite,
               const Color& tint) {
    Image* image = Panel(world, std::move(name), parent, rect, tint);
    image->setSprite(std::move(sprite));
    return image;
}

Image* FilledImage(World& world, std::string name, Transform* parent, const RectLayout& rect, const Color& colour,
                   const FillOptions& fill) {
    Image* image = Panel(world, std::move(name), parent, rect, colour);
    // The method, origin and amount below describe a filled image, so the type has to be Filled
    // for them to shape what is drawn.
    image->setType(Image::Type::Filled);
    image->setFillMethod(fill.method);
    image->setFillOrigin(fill.origin);
    image->setFillAmount(fill.amount);
    // Keeps a gauge laid over a button from swallowing its clicks.
    image->setRaycastTarget(false);
    return image;
}

CanvasGroup* AddGroup(GameObject& element, float alpha) {
    auto* group = element.AddComponent<CanvasGroup>();
    group->setAlpha(alpha);
    return group;
}

Text* Label(World& world, std::string name, Transform* parent, const RectLayout& rect, std::string_view text,
            const TextStyle& style) {
    auto* t = Element(world, std::move(name), parent, rect)->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(style.size);
    t->setColor(style.colour);
    t->setAlignment(style.align);
    // Text lets clicks through to whatever is behind it. CheckBox reverses this for its own label.
    t->setRaycastTarget(false);
    return t;
}

GameObject* LabelledPanel(World& world, std::string name, Transform* parent, const RectLayout& rect,
                          std::string_view label, const ButtonStyle& style) {
    GameObject* go = Panel(world, std::move(name), parent, rect, style.fill)->gameObject();
    // ButtonLabel searches for this exact name, so the two must change together.
    Label(world, "Label", go->transform(), Stretched(), label, style.label);
    return go;
}

Button* TextButton(World& world, std::string name, Transform* parent, const RectLayout& rect,
                   std::string_view label, const ButtonStyle& style) {
    // The button shares an object with the panel's image, which receives the clicks because the
    // label takes none.
    return LabelledPanel(world, std::move(name), parent, rect, label, style)->AddComponent<Button>();
}

Button* TextButton(World& world, std::string name, Transform* parent, const RectLayout& rect,
                   std::string_view label, const ButtonStyle& style, const Object* owner,
                   std::function<void()> onClick) {
    // Picks the overload without a handler, so both kinds of button are built the same way and
    // differ only in the listener added next.
    Button* button = TextButton(world, std::move(name), parent, rect, label, style);
    button->onClick.AddPersistentListener(owner, std::move(onClick));
    return button;
}

// Accepts any component on the panel's object, such as its image or button, and also a toggle from
// CheckBox, whose text child has the same name. Gives null when there is no transform or no such
// child.
Text* ButtonLabel(const Component& button) {
    Transform* label = button.transform() ? button.transform()->Find("Label") : nullptr;
    return label ? label->gameObject()->GetComponent<Text>() : nullptr;
}

Slider* SliderBar(World& world, std::string name, Transform* parent, const RectLayout& rect,
                  const SliderStyle& style) {
    GameObject* go = Panel(world, std::move(name), parent, rect, style.track)->gameObject();
    // Both areas stop this far short of the track's ends, leaving room for half the handle. On a
    // track 300 wide, an inset of 15 leaves 270 of travel, and a handle 30 wide then just reaches
    // the track's end at either extreme.
    const float inset = style.inset;
    // The second inset thins the fill: a track 40 high with 12 off the top and bottom leaves a bar
    // 16 high.
    GameObject* fillArea = Element(world, "Fill Area", go->transform(),
                                   Stretched({inset, style.fillInset}, {inset, style.fillInset}));
    // Has no size of its own; its rect is handed to the slider below.
    Image* fill = Panel(world, "Fill", fillArea->transform(), Centred(0, 0), style.fill);
    GameObject* handleArea = Element(world, "Handle Slide Area", go->transform(), Stretched({inset, 0}, {inset, 0}));
    Image* handle = Panel(world, "Handle", handleArea->transform(), Centred(style.handleSize.x, style.handleSize.y),
                          style.handle);
    // Added once both rects exist, since it is given them straight away.
    auto* slider = go->AddComponent<Slider>();
    slider->setFillRect(fill->rectTransform());
    slider->setHandleRect(handle->rectTransform());
    return slider;
}

Toggle* CheckBox(World& world, std::string name, Transform* parent, const RectLayout& rect, std::string_view label,
                 bool isOn, const ToggleStyle& style) {
    GameObject* go = Element(world, std::move(name), parent, rect);
    // The box is as wide as the row is high, so the rect needs a fixed height; in a vertically
    // stretched rect, sizeDelta.y is not the height. For a height of 30 the box is 30 by 30, the
    // check mark is inset by 6 to 18 by 18, and the label starts at 40.
    const float side = rect.sizeDelta.y;
    Image* box = Panel(world, "Background", go->transform(), Pinned(anchor::kLeft, 0, 0, side, side), style.box);
    Image* check = Panel(world, "Checkmark", box->transform(), Inset(side * 0.2f), style.check);
    // The mark covers the middle of the box, so it must let hits through to it.
    check->setRaycastTarget(false);
    // A tap on the words flips the box too: the label takes the hit and hands it up.
    Label(world, "Label", go->transform(), Stretched({side + 10, 0}, {}), label, style.label)->setRaycastTarget(true);
    // Sits on the row, the common parent of box and label, so a hit on either can reach it.
    auto* toggle = go->AddComponent<Toggle>();
    toggle->setTargetGraphic(box);
    toggle->setGraphic(check);
    // Comes after the check mark is assigned, so the starting state applies to it, and raises no
    // change event as a tap would.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

}  // namespace scenes::kit
