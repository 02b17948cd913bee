#pragma once
// Interface elements in one call each: a screen canvas with its scaler, flat panels, texts,
// pictures and filled images, buttons with their label and handler, sliders and check boxes.
// Each function makes the element's object under `parent` with its rect (see ui_layout.h),
// adds the components in the order the engine's own elements have them and returns the
// component a builder wires next (its object is ->gameObject()). Decorations (a button's
// label, fills, check marks) take no pointer hits, so a click lands on the element itself.
//
//     GameObject* hud = kit::ScreenCanvas(world, "HUD");
//     kit::Label(world, "Cash", hud->transform(), kit::TopLeft(20, -16, 200, 40), "0", {28});
//     kit::TextButton(world, "PauseButton", hud->transform(), kit::BottomLeft(40, 40, 120, 56),
//                     "Pause", {}, ui, &UIManager::PauseGame);
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "scenes/common/palette.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Slider;
class Toggle;
class Transform;
class World;
}  // namespace engine

namespace scenes::kit {

using engine::RectLayout;

// ---- canvas ----
// The screen size the game's interfaces are laid out for; rects are in its pixels and a canvas
// scales them to the real screen.
inline constexpr engine::Vector2 kReferenceResolution{1280, 720};
// A screen-space canvas that scales with the screen from a reference resolution (halfway
// between matching its width and its height), drawn above canvases of lower sorting order.
struct CanvasOptions {
    engine::Vector2 referenceResolution = kReferenceResolution;
    int sortingOrder = 10;
};
engine::GameObject* ScreenCanvas(engine::World& world, std::string name, const CanvasOptions& options = {});

// ---- plain elements ----
// An empty rect: a group, a page or a row to put elements in.
engine::GameObject* Element(engine::World& world, std::string name, engine::Transform* parent,
                            const RectLayout& rect);
// A rect of flat colour.
engine::Image* Panel(engine::World& world, std::string name, engine::Transform* parent, const RectLayout& rect,
                     const Color& colour);
// A sprite drawn over the rect, multiplied by `tint`.
engine::Image* Picture(engine::World& world, std::string name, engine::Transform* parent, const RectLayout& rect,
                       engine::SpriteRef sprite, const Color& tint = Color::white());
// An image drawn from 0 to its fill amount (a gauge, a loading bar, a dial); no pointer hits.
struct FillOptions {
    engine::Image::FillMethod method = engine::Image::FillMethod::Horizontal;
    int origin = 0;  // Image::Origin...: where the fill starts
    float amount = 1;
};
engine::Image* FilledImage(engine::World& world, std::string name, engine::Transform* parent,
                           const RectLayout& rect, const Color& colour, const FillOptions& fill = {});
// A fade group over an element and everything below it.
engine::CanvasGroup* AddGroup(engine::GameObject& element, float alpha = 1);

// ---- text ----
struct TextStyle {
    int size = 24;
    Color colour = colour::kText;
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
};
engine::Text* Label(engine::World& world, std::string name, engine::Transform* parent, const RectLayout& rect,
                    std::string_view text, const TextStyle& style = {});

// ---- buttons ----
struct ButtonStyle {
    Color fill = colour::kButton;
    TextStyle label{22, colour::kTextSoft};
};
// A panel with a "Label" text filling it: the look of every button. Add the button component
// that fits (a click button below, or a hold button of the game).
engine::GameObject* LabelledPanel(engine::World& world, std::string name, engine::Transform* parent,
                                  const RectLayout& rect, std::string_view label, const ButtonStyle& style = {});
// A click button with its label, wired later (when its handler's owner is made after it).
engine::Button* TextButton(engine::World& world, std::string name, engine::Transform* parent,
                           const RectLayout& rect, std::string_view label, const ButtonStyle& style = {});
// A click button with its label and its handler. The handler is bound in the scene (it survives
// RemoveAllListeners) and does nothing once `owner` is gone.
engine::Button* TextButton(engine::World& world, std::string name, engine::Transform* parent,
                           const RectLayout& rect, std::string_view label, const ButtonStyle& style,
                           const engine::Object* owner, std::function<void()> onClick);
// The same, calling a method of a component.
template <class T>
engine::Button* TextButton(engine::World& world, std::string name, engine::Transform* parent,
                           const RectLayout& rect, std::string_view label, const ButtonStyle& style, T* owner,
                           void (T::*method)()) {
    engine::Button* b = TextButton(world, std::move(name), parent, rect, label, style);
    b->onClick.AddPersistentListener(owner, method);
    return b;
}

// The "Label" text of a labelled panel or text button (a shop row relabels its button), or null.
engine::Text* ButtonLabel(const engine::Component& button);

// ---- value controls ----
// A horizontal slider: a track, a fill area with its fill and a handle area with its handle,
// the fill and the handle travelling inside the insets.
struct SliderStyle {
    Color track{0.18f, 0.18f, 0.22f, 0.9f};
    Color fill = colour::kAccent;
    Color handle = colour::kText;
    float inset = 15;      // of both areas from the track's ends (half the handle's width)
    float fillInset = 12;  // of the fill from the track's top and bottom
    engine::Vector2 handleSize{30, 10};  // beyond the handle area's own size
};
engine::Slider* SliderBar(engine::World& world, std::string name, engine::Transform* parent,
                          const RectLayout& rect, const SliderStyle& style = {});
// A check box: a square box with its check mark on the left and the label beside it; a tap on
// the box or on the label flips it.
struct ToggleStyle {
    Color box = colour::kTrack;
    Color check = colour::kGood;
    TextStyle label{22, colour::kText, engine::TextAnchor::MiddleLeft};
};
engine::Toggle* CheckBox(engine::World& world, std::string name, engine::Transform* parent,
                         const RectLayout& rect, std::string_view label, bool isOn,
                         const ToggleStyle& style = {});

}  // namespace scenes::kit
