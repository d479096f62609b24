#include "gameplay/drawing/cancel_drawing_cross.h"

#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace Quillon::Drawing {

void CancelDrawingCross::SetActive() {
  gameObject().SetActive(false);
  if (Engine::Canvas* canvas = _settings.canvas.Get()) {
    const Engine::Vector3 pointer = world().InputState().MousePosition();
    Engine::Vector2 local{0.0f};
    // When the canvas plane cannot be reached through its camera the mark stays where it was.
    if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            canvas->rectTransform(), {pointer.x, pointer.y}, canvas->EventCamera(), local))
      transform().SetPosition(canvas->transform().TransformPoint({local.x, local.y, 0.0f}));
  }
  gameObject().SetActive(true);
}

}  // namespace Quillon::Drawing
