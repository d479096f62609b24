#pragma once
// Builders of the game's user interface, shared by the popups, the screens, the scenes and the
// level's overlay. Sizes and positions are canvas units of the 1080 × 1920 portrait reference screen
// (the canvases scale them to the display).
//
// Every rectangle is placed the same way: anchored and pivoted at `anchor` (0..1 of its parent, the
// parent's centre by default), its pivot `position` away from that point, `size` big.
//
// A popup template has this shape:
//   <root>      stretched over the popups parent; carries the popup component
//     Panel     stretched; a canvas group, built inactive: the popup's show/hide provider fades it in
//       Card    the card in the middle, with the title, body, buttons and toggles

#include <functional>
#include <string>

#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Content::Templates {

/// Anchors, in parts of the parent's size.
inline constexpr Engine::Vector2 kMiddle{0.5f, 0.5f};
inline constexpr Engine::Vector2 kMiddleLeft{0.0f, 0.5f};
inline constexpr Engine::Vector2 kMiddleRight{1.0f, 0.5f};
inline constexpr Engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr Engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr Engine::Vector2 kBottomRight{1.0f, 0.0f};

/// The rounded sprite of buttons (drawn sliced), and how far a pressed button shrinks.
inline constexpr const char* kButtonSprite = "Button";
inline constexpr float kPressedScale = 0.94f;

/// Font sizes, in canvas units.
namespace TypeSize {
inline constexpr int Headline = 110;
inline constexpr int Title = 76;
inline constexpr int Body = 46;
inline constexpr int Button = 54;
inline constexpr int Small = 36;
}  // namespace TypeSize

/// Gives `object` a rectangle that fills its parent.
Engine::RectTransform& FillParent(Engine::GameObject& object);
/// A new rectangle under `parent`, placed as the top of this file says.
Engine::RectTransform& AddRect(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                               Engine::Vector2 size, Engine::Vector2 anchor = kMiddle);
/// Places an existing rectangle again, as the top of this file says (anchored and pivoted at `anchor`).
Engine::RectTransform& Anchor(Engine::GameObject& object, Engine::Vector2 anchor, Engine::Vector2 position);
/// A plain coloured image that takes the pointer: a press on it reaches nothing beneath.
Engine::Image& AddImage(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                        Engine::Vector2 size, Engine::Color color, Engine::Vector2 anchor = kMiddle);
/// As AddImage, for decoration: the pointer passes through it.
Engine::Image& AddDecoration(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                             Engine::Vector2 size, Engine::Color color, Engine::Vector2 anchor = kMiddle);
/// A decoration showing sprite `sprite` (a file in Sprites/ of the resources), named "<sprite>Icon",
/// kept in its proportions; white shows the sprite's own colours.
Engine::Image& AddIcon(Engine::GameObject& parent, std::string sprite, Engine::Vector2 position,
                       Engine::Vector2 size, Engine::Color color = Engine::Color::White(),
                       Engine::Vector2 anchor = kMiddle);
/// A label centred in its rectangle; the pointer passes through it.
Engine::Text& AddText(Engine::GameObject& parent, std::string name, std::string text, int fontSize,
                      Engine::Color color, Engine::Vector2 position, Engine::Vector2 size,
                      Engine::Vector2 anchor = kMiddle);
/// A coloured rounded button with a white label that darkens and shrinks while pressed; `onClick`
/// runs on every click.
Engine::Button& AddButton(Engine::GameObject& parent, std::string name, std::string label,
                          Engine::Color color, Engine::Vector2 position, Engine::Vector2 size,
                          std::function<void()> onClick);
/// An on/off switch: a grey rounded track with its knob at the left, covered while on by a green
/// face with its knob at the right.
Engine::Toggle& AddSwitch(Engine::GameObject& parent, std::string name, Engine::Vector2 position, bool isOn);
/// The popup's panel (see the top of this file): stretched, with a canvas group, inactive.
Engine::CanvasGroup& AddPanel(Engine::GameObject& root);
/// The card in the middle of the panel, with a header strip and the title in it.
Engine::Image& AddCard(Engine::GameObject& panel, Engine::Vector2 size, std::string title);

/// A click handler that runs `Method` on `target` while it exists.
template <auto Method, class T>
std::function<void()> Call(T& target) {
  return [ref = Engine::Ref<T>(&target)] {
    if (ref) ((*ref).*Method)();
  };
}

}  // namespace Content::Templates
