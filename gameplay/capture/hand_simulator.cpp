/*
 * Places the hand in two steps: the screen pointer becomes a point in the canvas's local plane,
 * then a world position.
 */
#include "gameplay/capture/hand_simulator.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace Quillon::Capture {

void HandSimulator::OnCreated() {
  // The search starts at the parent, so a canvas on the hand's own object is not taken.
  if (!_canvas)
    if (Engine::Transform* parent = transform().Parent())
      _canvas = parent->gameObject().GetComponentInParent<Engine::Canvas>();
}

void HandSimulator::SwitchVisible() {
  gameObject().SetActive(!gameObject().ActiveSelf());
}

void HandSimulator::Follow() {
  Engine::Canvas* canvas = _canvas.Get();
  if (canvas == nullptr) return;
  const Engine::RectTransform& rect = canvas->rectTransform();
  const Engine::Vector3 pointer = world().InputState().MousePosition();
  Engine::Vector2 local{0.0f};
  // When the pointer maps to no point on the canvas plane, the hand keeps its last position.
  if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {pointer.x, pointer.y},
                                                                        canvas->EventCamera(), local))
    return;
  transform().SetPosition(rect.transform().TransformPoint({local.x, local.y, 0.0f}));
}

}  // namespace Quillon::Capture
