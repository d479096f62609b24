#pragma once
// Input readers: components that turn pointer and key events into commands. The pointer is the
// primary mouse button and the mouse position (the platform reports the first touch as both). An
// unset command is skipped.
//
//   KeyInputReader    each key that went down this frame executes the command at its place:
//                     start (Return), pause (Space), rotate left and right (arrows); the quick-land
//                     key (down arrow) has no command
//   TouchInputReader  while a level is played, a press within DoubleClickTime() of the one before
//                     executes the pause command: a double tap pauses or resumes. Presses are timed on
//                     the real clock, so a game that stops its clock while paused still sees them.
//   SwipeInputReader  the touch reader's step; then while the pointer is held it tests the
//                     pointer's movement since the last frame (held still: the pause command, once per
//                     press) and asks whether it calls for a turn (no effect); on release the stop-turn
//                     command

#include <array>
#include <limits>
#include <memory>

#include "platform/input/input.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "toolkit/input/move_commands.h"

namespace Core::Input::Readers {

using Commands::ICommand;

class KeyInputReader : public Engine::Component {
 public:
  std::shared_ptr<ICommand> StartGameCommand;
  std::shared_ptr<ICommand> PauseResumeCommand;
  std::shared_ptr<Commands::RotateCommand> RotateLeftCommand;
  std::shared_ptr<Commands::RotateCommand> RotateRightCommand;
  std::shared_ptr<ICommand> StopRotateCommand;

  void SetKeys(Engine::KeyCode start, Engine::KeyCode pause, Engine::KeyCode left, Engine::KeyCode right,
               Engine::KeyCode quickLand);

 protected:
  /// Builds the key and command lists.
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Engine::KeyCode _startGameKey = Engine::KeyCode::Return;
  Engine::KeyCode _pauseResumeKey = Engine::KeyCode::Space;
  Engine::KeyCode _rotateLeftKey = Engine::KeyCode::LeftArrow;
  Engine::KeyCode _rotateRightKey = Engine::KeyCode::RightArrow;
  Engine::KeyCode _quickLandKey = Engine::KeyCode::DownArrow;
  std::array<Engine::KeyCode, 5> _keys{};
  std::array<std::shared_ptr<ICommand>, 4> _commands{};
};

class TouchInputReader : public Engine::Component {
 public:
  std::shared_ptr<ICommand> StartGameCommand;
  std::shared_ptr<ICommand> PauseResumeCommand;

  /// Where the pointer went down last.
  Engine::Vector2 LastPosition{0.0f};

  float TapMaxDistance() const { return _tapMaxDistance; }
  void SetTapMaxDistance(float pixels) { _tapMaxDistance = pixels; }
  /// Seconds within which a second press counts as a double tap.
  float DoubleClickTime() const { return _doubleClickTime; }
  void SetDoubleClickTime(float seconds) { _doubleClickTime = seconds; }

 protected:
  void OnFrame() override { ReadTouch(); }
  /// One frame of the touch reader.
  void ReadTouch();
  static void Execute(const std::shared_ptr<ICommand>& command) {
    if (command) command->Execute();
  }

  float _tapMaxDistance = 0.1f;

 private:
  float _doubleClickTime = 0.2f;
  /// Real time of the last press; none yet, so the level's first press is never a double tap.
  double _lastClickTime = -std::numeric_limits<double>::infinity();
};

class SwipeInputReader : public TouchInputReader {
 public:
  std::shared_ptr<Commands::RotateCommand> RotateLeftCommand;
  std::shared_ptr<Commands::RotateCommand> RotateRightCommand;
  std::shared_ptr<ICommand> StopRotateCommand;

  float SwipeMinDistance() const { return _swipeMinDistance; }
  void SetSwipeMinDistance(float pixels) { _swipeMinDistance = pixels; }
  /// Whether a movement of (dx, dy) asks for a turn under the configured control type.
  static bool IsNeedToRotate(float dx, float dy);

 protected:
  void OnFrame() override;

 private:
  float _swipeMinDistance = 12.0f;
  bool _stillHandled = false;  // the held-still pause ran for this press
};

}  // namespace Core::Input::Readers
