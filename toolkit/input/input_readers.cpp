/*
 * Polls keys and the pointer each frame and runs the matching commands. The key reader pairs two
 * lists by index, filled once on the first frame. The swipe reader runs the touch step first, so a
 * press during a level resets LastPosition before movement is measured from it.
 */
#include "toolkit/input/input_readers.h"

#include <cmath>

#include "platform/scene/world.h"
#include "toolkit/common/game_flags.h"
#include "ui/popups/input_config.h"

namespace Core::Input::Readers {

void KeyInputReader::SetKeys(Engine::KeyCode start, Engine::KeyCode pause, Engine::KeyCode left,
                             Engine::KeyCode right, Engine::KeyCode quickLand) {
  _startGameKey = start;
  _pauseResumeKey = pause;
  _rotateLeftKey = left;
  _rotateRightKey = right;
  _quickLandKey = quickLand;
}

void KeyInputReader::OnFirstFrame() {
  // Keys and commands are copied here, so SetKeys calls or command assignments made after the
  // first frame have no effect.
  _keys = {_startGameKey, _pauseResumeKey, _rotateLeftKey, _rotateRightKey, _quickLandKey};
  _commands = {StartGameCommand, PauseResumeCommand, RotateLeftCommand, RotateRightCommand};
}

void KeyInputReader::OnFrame() {
  const Engine::Input& input = world().InputState();
  for (std::size_t i = 0; i < _keys.size(); ++i) {
    if (!input.GetKeyDown(_keys[i])) continue;
    // The quick-land key sits at index 4, past the four commands, so the size check must come
    // before the lookup.
    if (i < _commands.size() && _commands[i] != nullptr) _commands[i]->Execute();
  }
}

void TouchInputReader::ReadTouch() {
  if (!Toolkit::GameFlags::IsStarted()) return;
  const Engine::Input& input = world().InputState();
  if (!input.GetMouseButtonDown(0)) return;
  const Engine::Vector3 pointer = input.MousePosition();
  LastPosition = {pointer.x, pointer.y};
  const double now = world().Clocks().UnscaledNow();
  // Each press becomes the next one's reference: at the default 0.2 s, presses at 1.00, 1.15 and
  // 1.30 execute the command twice.
  if (now - _lastClickTime <= _doubleClickTime) Execute(PauseResumeCommand);
  _lastClickTime = now;
}

bool SwipeInputReader::IsNeedToRotate(float dx, float dy) {
  switch (InputConfig::Instance().Type) {
    case ControlType::LeftRigthSwipe:
      // The comparison is strict, so an exact diagonal such as (5, 5) counts for neither control
      // type.
      return std::abs(dx) > std::abs(dy);
    case ControlType::UpDownSwipe:
      return std::abs(dy) > std::abs(dx);
    default:
      return false;
  }
}

void SwipeInputReader::OnFrame() {
  ReadTouch();
  const Engine::Input& input = world().InputState();
  if (input.GetMouseButtonDown(0)) _stillHandled = false;
  if (input.GetMouseButton(0)) {
    const Engine::Vector3 pointer = input.MousePosition();
    const float dx = pointer.x - LastPosition.x;
    const float dy = pointer.y - LastPosition.y;
    // Held still: the pause command, once per press (not on every frame the finger rests).
    if (std::abs(dx) < _tapMaxDistance && std::abs(dy) < _tapMaxDistance && !_stillHandled) {
      _stillHandled = true;
      Execute(PauseResumeCommand);
    }
    (void)IsNeedToRotate(dx, dy);
    // Moving the reference every frame keeps the deltas per frame: x at 100, 104, 109 gives 4,
    // then 5.
    LastPosition = {pointer.x, pointer.y};
  }
  if (input.GetMouseButtonUp(0)) Execute(StopRotateCommand);
}

}  // namespace Core::Input::Readers
