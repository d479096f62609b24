/*
 * Merges mouse and touch into one pointer through stateless queries on an Input. The overloads
 * without arguments fetch the current world's input on each call and forward to the others, so
 * both forms follow one set of rules. Only the primary button and the touch at index 0 count;
 * further fingers are ignored.
 */
#include "gameplay/drawing/input_helper.h"

#include "platform/scene/world.h"

namespace Quillon::Drawing {

namespace {
constexpr int kPrimaryButton = 0;

const Engine::Input& CurrentInput() {
  return Engine::World::Current().InputState();
}
}  // namespace

Engine::Vector3 InputHelper::GetScreenTouchPosition(const Engine::Input& input) {
  if (input.GetMouseButton(kPrimaryButton)) return input.MousePosition();
  // The count is checked before GetTouch(0), so index 0 is read only when a touch exists.
  if (input.TouchCount() > 0) {
    const Engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Moved || touch.phase == Engine::TouchPhase::Stationary)
      return {touch.position, 0.0f};
  }
  return Engine::Vector3{0.0f};
}

bool InputHelper::IsMouseDown(const Engine::Input& input) {
  return input.GetMouseButtonDown(kPrimaryButton);
}

bool InputHelper::IsTouchBegan(const Engine::Input& input) {
  return input.TouchCount() > 0 && input.GetTouch(0).phase == Engine::TouchPhase::Began;
}

bool InputHelper::IsTouchEnded(const Engine::Input& input) {
  // The mouse release is tested first, so it counts even when there is no touch.
  if (input.GetMouseButtonUp(kPrimaryButton)) return true;
  if (input.TouchCount() == 0) return false;
  const Engine::TouchPhase phase = input.GetTouch(0).phase;
  return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
}

Engine::Vector3 InputHelper::GetScreenTouchPosition() {
  return GetScreenTouchPosition(CurrentInput());
}
bool InputHelper::IsMouseDown() {
  return IsMouseDown(CurrentInput());
}
bool InputHelper::IsTouchBegan() {
  return IsTouchBegan(CurrentInput());
}
bool InputHelper::IsTouchEnded() {
  return IsTouchEnded(CurrentInput());
}

}  // namespace Quillon::Drawing
