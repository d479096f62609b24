/*
 * Polls the primary mouse button each frame and turns it into Value. A tap runs as a routine that
 * OnTap starts and later frames advance, while hold and swipe work directly in OnFrame through
 * UpdateValue. The hold provider shares its base's tap routine, so it cancels that routine before
 * growing Value itself. Ending a hold or swipe clears before the update step, which then finds its
 * flag off and leaves zero standing.
 */
#include "toolkit/input/input_providers.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/scene/world.h"
#include "toolkit/common/game_flags.h"
#include "ui/popups/input_config.h"

namespace Core::Input::Providers {

template <class T>
bool InputProviderBase<T>::IsActive() {
  return Toolkit::GameFlags::IsStarted();
}
// The member is defined in this source file, so another value type needs its own instantiation
// here to link.
template class InputProviderBase<float>;

void TapInputProvider::OnFrame() {
  if (!IsActive()) return;
  if (!world().InputState().GetMouseButtonDown(0)) return;
  IsPointerDown = true;
  OnTap();
}

void TapInputProvider::StopTap() {
  if (_tapRoutine) StopRoutine(_tapRoutine);
  _tapRoutine = {};
}

void TapInputProvider::OnTap() {
  StopTap();
  _tapRoutine = StartRoutine(Tap(InputConfig::Instance().Sensetivity * _tapSensetivityMultiplier));
}

Engine::Routine TapInputProvider::Tap(float step) {
  float elapsed = 0.0f;
  // With a duration of 0.1 and frames of 0.04 s, elapsed passes 0.04, 0.08 and 0.12, so the step
  // is added three times.
  while (elapsed < minumumTapDuration) {
    Value += step;
    elapsed += world().Clocks().DeltaTime();
    co_await Engine::NextFrame{};
  }
  ClearInput();
}

void HoldInputProvider::OnTap() {
  _isHeld = false;
  TapInputProvider::OnTap();
}

void HoldInputProvider::ClearInput() {
  TapInputProvider::ClearInput();
  _isHeld = false;
}

void HoldInputProvider::UpdateValue() {
  if (!_isHeld) return;
  // A tap still running would add its own step and finally clear both Value and the held flag.
  StopTap();
  Value += InputConfig::Instance().Sensetivity * _holdSensetivityMultiplier;
}

void HoldInputProvider::OnFrame() {
  if (!IsActive()) return;
  const Engine::Input& input = world().InputState();
  if (input.GetMouseButtonDown(0)) {
    _isHeld = false;
    _pressedTime = 0.0f;
    IsPointerDown = true;
    OnTap();
  }
  if (input.GetMouseButton(0)) {
    _pressedTime += world().Clocks().DeltaTime();
    if (_pressedTime < minumumTapDuration) return;
    _isHeld = true;
  }
  if (input.GetMouseButtonUp(0)) {
    if (_isHeld)
      ClearInput();
    else
      OnTap();
  }
  UpdateValue();
}

void SwipeInputProvider::OnFirstFrame() {
  if (!_camera) _camera = Engine::Camera::Main(world());
}

Engine::Ray SwipeInputProvider::PointerRay(float x) const {
  const Engine::Vector3 pointer = world().InputState().MousePosition();
  return _camera->ScreenPointToRay({x, pointer.y, 0.0f});
}

void SwipeInputProvider::OnFrame() {
  if (!IsActive() || !_camera) return;
  const Engine::Input& input = world().InputState();
  if (input.GetMouseButtonDown(0)) {
    IsPointerDown = true;
    _startRay = PointerRay(input.MousePosition().x);
  }
  if (input.GetMouseButtonUp(0)) ClearInput();
  if (IsPointerDown) UpdateValue();
}

void SwipeInputProvider::UpdateValue() {
  if (!_camera) return;
  const Engine::Ray ray = PointerRay(Engine::Screen::Current().Size().x * 0.5f);
  const float rise = std::clamp(ray.GetPoint(5.0f).y - _startRay.GetPoint(5.0f).y, -1.0f, 1.0f);
  // At sensitivity 1, a rise of 0.02 gives 2, while 0.5 gives 50 and is cut to the default limit
  // of 30.
  Value = std::clamp(rise * InputConfig::Instance().Sensetivity * 100.0f, -_maxValue, _maxValue);
  _startRay = ray;
}

}  // namespace Core::Input::Providers
