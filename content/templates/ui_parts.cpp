/*
 * Builds interface pieces in layers, the larger ones from the smaller. AddRect places a new
 * rectangle; AddImage and AddText put a component on one; AddDecoration is an image without the
 * pointer, and AddIcon a decoration with a sprite. Buttons, switches and cards are assembled from
 * these. The builders return references to what they made, so a caller can go on adjusting it or
 * add children to its object.
 */
#include "content/templates/ui_parts.h"

#include <utility>

#include "content/templates/palette.h"
#include "platform/scene/world.h"

namespace Content::Templates {

Engine::RectTransform& FillParent(Engine::GameObject& object) {
  Engine::RectTransform& rect = Engine::RectTransform::Of(object);
  rect.Stretch();
  return rect;
}

Engine::RectTransform& AddRect(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                               Engine::Vector2 size, Engine::Vector2 anchor) {
  Engine::RectTransform& rect =
      Engine::CreateUIObject(parent.world(), std::move(name), &Engine::RectTransform::Of(parent));
  rect.SetAnchors(anchor, anchor);
  // Pivot and anchor are the same point, so a position is measured between matching points. A 76 ×
  // 76 badge at kTopRight with position (24, 24) has its top right corner 24 units beyond the
  // parent's, leaving 52 units of each side within the parent's bounds.
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// The size delta is left as it was, so set the size separately if it has to change.
Engine::RectTransform& Anchor(Engine::GameObject& object, Engine::Vector2 anchor, Engine::Vector2 position) {
  Engine::RectTransform& rect = Engine::RectTransform::Of(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(position);
  return rect;
}

Engine::Image& AddImage(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                        Engine::Vector2 size, Engine::Color color, Engine::Vector2 anchor) {
  auto& image =
      AddRect(parent, std::move(name), position, size, anchor).gameObject().AddComponent<Engine::Image>();
  image.SetColor(color);
  return image;
}

Engine::Image& AddIcon(Engine::GameObject& parent, std::string sprite, Engine::Vector2 position,
                       Engine::Vector2 size, Engine::Color color, Engine::Vector2 anchor) {
  // The name is a new string made from the sprite's, so `sprite` is still whole when the next line
  // moves it away.
  Engine::Image& icon = AddDecoration(parent, sprite + "Icon", position, size, color, anchor);
  icon.SetSprite(std::move(sprite));
  icon.SetPreserveAspect(true);
  return icon;
}

Engine::Image& AddDecoration(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                             Engine::Vector2 size, Engine::Color color, Engine::Vector2 anchor) {
  Engine::Image& image = AddImage(parent, std::move(name), position, size, color, anchor);
  image.SetRaycastTarget(false);
  return image;
}

Engine::Text& AddText(Engine::GameObject& parent, std::string name, std::string text, int fontSize,
                      Engine::Color color, Engine::Vector2 position, Engine::Vector2 size,
                      Engine::Vector2 anchor) {
  auto& label =
      AddRect(parent, std::move(name), position, size, anchor).gameObject().AddComponent<Engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(Engine::TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  return label;
}

Engine::Button& AddButton(Engine::GameObject& parent, std::string name, std::string label,
                          Engine::Color color, Engine::Vector2 position, Engine::Vector2 size,
                          std::function<void()> onClick) {
  // The face is a plain image, not a decoration, because it has to receive the press; the label
  // over it lets the pointer through.
  Engine::Image& face = AddImage(parent, std::move(name), position, size, color);
  face.SetSprite(kButtonSprite);
  face.SetType(Engine::ImageType::Sliced);
  auto& button = face.gameObject().AddComponent<Engine::Button>();
  button.SetPressedScale(kPressedScale);
  AddText(face.gameObject(), "Label", std::move(label), TypeSize::Button, Palette::Light, {0.0f, 0.0f}, size);
  // An empty handler is not added, since calling an empty std::function throws. A caller may pass
  // none and add a listener to the returned button.
  if (onClick) button.OnClick().AddListener(std::move(onClick));
  return button;
}

Engine::Toggle& AddSwitch(Engine::GameObject& parent, std::string name, Engine::Vector2 position, bool isOn) {
  const Engine::Vector2 size{200.0f, 96.0f}, knob{84.0f, 84.0f};
  // Distance of the knob's centre from the middle: (200 - 96) / 2 = 52. The knob is 84 wide, so it
  // reaches 52 + 42 = 94 of the track's 100, leaving a gap of 6, the same as above and below it:
  // (96 - 84) / 2.
  const float knobX = (size.x - size.y) * 0.5f;
  // The track is the part that takes the pointer; the knobs and the green face are decorations, so
  // a press anywhere on the switch lands on it.
  Engine::Image& track = AddImage(parent, std::move(name), position, size, Palette::Off);
  track.SetSprite("Pill");
  AddDecoration(track.gameObject(), "Knob", {-knobX, 0.0f}, knob, Palette::Light).SetSprite("Knob");
  // The green face is the checkmark: shown while on, it covers the grey track and its knob with a
  // green one whose knob sits at the other end.
  Engine::Image& face = AddDecoration(track.gameObject(), "On", {0.0f, 0.0f}, size, Palette::Go);
  face.SetSprite("Pill");
  AddDecoration(face.gameObject(), "Knob", {knobX, 0.0f}, knob, Palette::Light).SetSprite("Knob");
  auto& toggle = track.gameObject().AddComponent<Engine::Toggle>();
  toggle.SetCheckmark(&face);
  // Sets the starting state without raising the toggle's change event: building the switch is not
  // a choice by the player.
  toggle.SetIsOnWithoutNotify(isOn);
  return toggle;
}

Engine::CanvasGroup& AddPanel(Engine::GameObject& root) {
  Engine::RectTransform& panel =
      Engine::CreateUIObject(root.world(), "Panel", &Engine::RectTransform::Of(root));
  panel.Stretch();
  auto& group = panel.gameObject().AddComponent<Engine::CanvasGroup>();
  // The object is switched off but still there, so the caller can fill it through the returned
  // group before it is first shown.
  panel.gameObject().SetActive(false);
  return group;
}

Engine::Image& AddCard(Engine::GameObject& panel, Engine::Vector2 size, std::string title) {
  // Card and header both take the pointer, so a press on the card does not fall through to what
  // lies behind it.
  Engine::Image& card = AddImage(panel, "Card", {0.0f, 0.0f}, size, Palette::Card);
  const float headerHeight = 170.0f;
  // Moves the header from the card's centre up to its top edge. For a card 900 high: (900 - 170) /
  // 2 = 365, and 365 + 85 = 450, half the card's height. A card lower than 170 would have its
  // header stick out.
  Engine::Image& header = AddImage(card.gameObject(), "Header", {0.0f, (size.y - headerHeight) * 0.5f},
                                   {size.x, headerHeight}, Palette::CardHeader);
  // The title's rectangle is 60 narrower than the header, which leaves 30 free at each side.
  AddText(header.gameObject(), "Title", std::move(title), TypeSize::Title, Palette::Title, {0.0f, 0.0f},
          {size.x - 60.0f, headerHeight});
  return card;
}

}  // namespace Content::Templates
