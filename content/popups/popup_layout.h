#pragma once
// Building blocks of the popup templates: the palette, the type sizes and widget builders for a
// 1080 × 1920 portrait reference screen (canvas units; the screen canvas scales them to the display).
//
// A popup template has this shape:
//   <root>      stretched over the popups parent; carries the popup component
//     Panel     stretched; a canvas group, built inactive: the popup's show/hide provider fades it in
//       Card    the rounded-feeling card in the middle, with the title, body, buttons and toggles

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

namespace Content::Popups {

/// The colours of the game's dialogs.
namespace Palette {
inline constexpr Engine::Color Dim{0.04f, 0.05f, 0.12f, 0.72f};
inline constexpr Engine::Color Card{1.0f, 0.97f, 0.91f, 1.0f};
inline constexpr Engine::Color CardHeader{1.0f, 0.78f, 0.26f, 1.0f};
inline constexpr Engine::Color Title{0.16f, 0.18f, 0.30f, 1.0f};
inline constexpr Engine::Color Body{0.32f, 0.34f, 0.45f, 1.0f};
inline constexpr Engine::Color Light{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Go{0.30f, 0.76f, 0.36f, 1.0f};
inline constexpr Engine::Color Calm{0.24f, 0.54f, 0.98f, 1.0f};
inline constexpr Engine::Color Warm{1.0f, 0.60f, 0.16f, 1.0f};
inline constexpr Engine::Color Stop{0.90f, 0.32f, 0.33f, 1.0f};
inline constexpr Engine::Color Coin{1.0f, 0.82f, 0.20f, 1.0f};
inline constexpr Engine::Color Off{0.76f, 0.77f, 0.82f, 1.0f};
}  // namespace Palette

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
/// A new rectangle under `parent`, its centre at `center` from the parent's centre.
Engine::RectTransform& AddRect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 center,
                               Engine::Vector2 size);
/// A plain coloured image.
Engine::Image& AddImage(Engine::GameObject& parent, const std::string& name, Engine::Vector2 center,
                        Engine::Vector2 size, Engine::Color color);
/// A centred label that lets the pointer through.
Engine::Text& AddText(Engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                      Engine::Color color, Engine::Vector2 center, Engine::Vector2 size);
/// A coloured button with a white label; `onClick` runs on every click.
Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name, const std::string& label,
                          Engine::Color color, Engine::Vector2 center, Engine::Vector2 size,
                          std::function<void()> onClick);
/// An on/off switch: a grey track, covered by a green face while on.
Engine::Toggle& AddSwitch(Engine::GameObject& parent, const std::string& name, Engine::Vector2 center, bool isOn);
/// The popup's panel (see the top of this file): stretched, with a canvas group, inactive.
Engine::CanvasGroup& AddPanel(Engine::GameObject& root);
/// The card in the middle of the panel, with a header strip and the title in it.
Engine::Image& AddCard(Engine::GameObject& panel, Engine::Vector2 size, const std::string& title);

/// A click handler that runs `Method` on `popup` while it exists.
template <auto Method, class P>
std::function<void()> Call(P& popup) {
  return [target = Engine::Ref<P>(&popup)] {
    if (target) ((*target).*Method)();
  };
}

}  // namespace Content::Popups
