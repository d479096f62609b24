/*
 * Gives the object a rectangle on creation and answers whether a screen point falls inside it,
 * edges included.
 */
#include "platform/ui/rect_mask.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace Engine {

void RectMask::OnCreated() {
  RectTransform::Of(gameObject());
}

bool RectMask::ContainsScreenPoint(Vector2 screen, const UICamera& camera) const {
  return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(gameObject()), screen, camera);
}

}  // namespace Engine
