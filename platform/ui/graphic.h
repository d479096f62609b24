#pragma once
// Graphic: something a canvas draws in its rectangle — the base of Image and Text.
//
// A graphic is drawn, and can catch the pointer, while it is enabled on an active object inside an
// enabled canvas. With RaycastTarget() it catches the pointer inside its rectangle (and where its
// kind says, see RaycastContains); the pointer dispatcher then hands the event to the nearest handler
// on its object or above. Alpha does not matter for catching: an invisible image still blocks.

#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/scene/component.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  /// The colour set for this graphic.
  const Engine::Color& GetColor() const { return _color; }
  void SetColor(const Engine::Color& color) { _color = color; }
  /// The colour a button or toggle lays over it for its state (white when none).
  const Engine::Color& TintColor() const { return _tint; }
  void SetTintColor(const Engine::Color& tint) { _tint = tint; }
  /// What the front-end draws: colour times tint, alpha also times the canvas groups' alpha.
  Engine::Color DrawColor() const;

  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value) { _raycastTarget = value; }
  /// Whether `local`, a point inside the rectangle in local units, catches the pointer.
  virtual bool RaycastContains(Vector2 local) const;

  RectTransform& rectTransform() const;
  /// The nearest enabled canvas above, or null (then nothing draws it).
  Canvas* GetCanvas() const;

 protected:
  void OnCreated() override;

 private:
  Engine::Color _color = Engine::Color::White();
  Engine::Color _tint = Engine::Color::White();
  bool _raycastTarget = true;
};

}  // namespace Engine
