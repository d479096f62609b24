/*
 * Builds popup widgets by stacking small helpers: AddRect makes the object, AddImage and AddText
 * put a graphic on it, and AddButton, AddSwitch and AddCard combine those. The helpers return a
 * reference to the component they set up, so a caller can adjust it further or use its object as
 * the parent of the next widget.
 */
#include "content/popups/popup_layout.h"

#include <utility>

#include "platform/scene/world.h"

namespace Content::Popups {

Engine::RectTransform& FillParent(Engine::GameObject& object) {
  Engine::RectTransform& rect = Engine::RectTransform::Of(object);
  rect.Stretch();
  return rect;
}

Engine::RectTransform& AddRect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 center,
                               Engine::Vector2 size) {
  Engine::RectTransform& rect =
      Engine::CreateUIObject(parent.world(), name, &Engine::RectTransform::Of(parent));
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(center);
  return rect;
}

Engine::Image& AddImage(Engine::GameObject& parent, const std::string& name, Engine::Vector2 center,
                        Engine::Vector2 size, Engine::Color color) {
  auto& image = AddRect(parent, name, center, size).gameObject().AddComponent<Engine::Image>();
  image.SetColor(color);
  return image;
}

Engine::Text& AddText(Engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                      Engine::Color color, Engine::Vector2 center, Engine::Vector2 size) {
  auto& label = AddRect(parent, name, center, size).gameObject().AddComponent<Engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(Engine::TextAnchor::MiddleCenter);
  // A label often lies on top of a clickable image, as in AddButton; as a raycast target it would
  // catch the pointer in place of that image.
  label.SetRaycastTarget(false);
  return label;
}

Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name, const std::string& label,
                          Engine::Color color, Engine::Vector2 center, Engine::Vector2 size,
                          std::function<void()> onClick) {
  // The image gives the button its visible area and the surface that receives the pointer.
  Engine::Image& face = AddImage(parent, name, center, size, color);
  auto& button = face.gameObject().AddComponent<Engine::Button>();
  AddText(face.gameObject(), "Label", label, TypeSize::Button, Palette::Light, {0.0f, 0.0f}, size);
  // An empty handler is skipped, since calling an empty std::function throws.
  if (onClick) button.OnClick().AddListener(std::move(onClick));
  return button;
}

Engine::Toggle& AddSwitch(Engine::GameObject& parent, const std::string& name, Engine::Vector2 center, bool isOn) {
  const Engine::Vector2 size{200.0f, 96.0f};
  Engine::Image& track = AddImage(parent, name, center, size, Palette::Off);
  // The green face is the checkmark: shown while on.
  Engine::Image& face = AddImage(track.gameObject(), "On", {0.0f, 0.0f}, size, Palette::Go);
  // The face is as large as the track and lies over it, while the toggle sits on the track, so the
  // pointer has to pass through.
  face.SetRaycastTarget(false);
  auto& toggle = track.gameObject().AddComponent<Engine::Toggle>();
  toggle.SetCheckmark(&face);
  // Sets the starting state without running value listeners.
  toggle.SetIsOnWithoutNotify(isOn);
  return toggle;
}

Engine::CanvasGroup& AddPanel(Engine::GameObject& root) {
  Engine::RectTransform& panel = Engine::CreateUIObject(root.world(), "Panel", &Engine::RectTransform::Of(root));
  panel.Stretch();
  auto& group = panel.gameObject().AddComponent<Engine::CanvasGroup>();
  panel.gameObject().SetActive(false);
  return group;
}

Engine::Image& AddCard(Engine::GameObject& panel, Engine::Vector2 size, const std::string& title) {
  Engine::Image& card = AddImage(panel, "Card", {0.0f, 0.0f}, size, Palette::Card);
  const float headerHeight = 170.0f;
  // The offset puts the strip's top edge on the card's: for a height of 980 the centre is (980 -
  // 170) * 0.5 = 405, so the strip runs from 320 to 490, half the card's height.
  Engine::Image& header =
      AddImage(card.gameObject(), "Header", {0.0f, (size.y - headerHeight) * 0.5f}, {size.x, headerHeight},
               Palette::CardHeader);
  AddText(header.gameObject(), "Title", title, TypeSize::Title, Palette::Title, {0.0f, 0.0f},
          {size.x - 60.0f, headerHeight});
  return card;
}

}  // namespace Content::Popups
