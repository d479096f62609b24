#pragma once
// TextMesh: a line of text placed in the world (damage numbers, labels over objects).
//
// The text lies in the object's x/y plane, facing −z, and Anchor() says which point of the text's box
// sits at the object's position. CharacterSize() is the height of one line in world units before the
// object's scale.

#include <string>
#include "platform/rendering/text_anchor.h"

#include "platform/core/enum_names.h"
#include "platform/rendering/color.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/scene/component.h"

namespace Engine {

class TextMesh : public Component {
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  Engine::Color Color() const { return _color; }
  void SetColor(Engine::Color color) { _color = color; }
  float CharacterSize() const { return _characterSize; }
  /// Throws unless the size is greater than 0.
  void SetCharacterSize(float size);
  TextAnchor Anchor() const { return _anchor; }
  void SetAnchor(TextAnchor anchor) { _anchor = anchor; }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }

 protected:
  /// Joins the world's RendererRegistry; an override must call this.
  void OnEnabled() override;
  /// Leaves it; an override must call this.
  void OnDisabled() override;

 private:
  friend class RendererRegistry;

  std::string _text;
  Engine::Color _color = Engine::Color::White();
  float _characterSize = 0.5f;
  TextAnchor _anchor = TextAnchor::MiddleCenter;
  bool _bold = false;
  RenderSlot _renderSlot;  // in the world's RendererRegistry while enabled
};

}  // namespace Engine
