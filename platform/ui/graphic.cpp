/*
 * Gives a drawn component its rectangle, final colour and default hit test.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Engine {

void Graphic::OnCreated() {
  RectTransform::Of(gameObject());
}

Color Graphic::DrawColor() const {
  // Walks the groups on each call: a colour alpha of 0.5 under groups of 0.5 draws at 0.25.
  float groups = CanvasGroup::Effective(gameObject()).alpha;
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * groups};
}

bool Graphic::RaycastContains(Vector2 local) const {
  return rectTransform().LocalRect().Contains(local);
}

RectTransform& Graphic::rectTransform() const {
  return RectTransform::Of(gameObject());
}

Canvas* Graphic::GetCanvas() const {
  return rectTransform().GetCanvas();
}

}  // namespace Engine
