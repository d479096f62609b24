#pragma once
// PauseControl: the game scene's way into the pause popup. A tap on its pause button (top left,
// under the level's title), while a level is being played and no popup stands open, pauses the game
// (MainEnumEvent::Pause) and opens "PausePopup"; the popup's Resume lifts the pause again, and its
// Home lifts it and restarts the level. The Escape key (the desktop's back key) closes the topmost
// popup of the game screen as a tap on its background would (the pause popup resumes), and pauses
// as the button does when no popup stands open. The toolkit's input readers on the
// control's object toggle the pause as well: the space key (a KeyInputReader) and a double tap while
// a level is played (a TouchInputReader) pause as the button does, or resume as the popup's Resume. While the
// game is paused, by this control or by anything else that raises the event (the tutorial's prompts), the
// game's clock stands still (time scale 0) and the interface goes on on the real clock.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class GameObject;
class Time;
}  // namespace Engine
namespace Main::Game {
class GameStateHandler;
}

namespace Content::Scenes {

/// The running game loop's state handler, or null when no game loop is there.
Main::Game::GameStateHandler* GameStates();

/// Holds a world's clock still (time scale 0) while the game is paused, and gives back the time
/// scale it had when the pause ends. Follow it once a frame.
class PausedClock {
 public:
  void Follow(Engine::Time& time);

 private:
  bool _frozen = false;
  float _scaleBeforePause = 1.0f;
};

class PauseControl : public Engine::Component {
 public:
  /// Pauses and opens the pause popup, when a level is being played and nothing covers it.
  void RequestPause();
  /// The back key: resumes through an open pause popup, closes the topmost popup when it may be
  /// closed that way (not the result popups or the start popup), or else RequestPause.
  void Back();
  /// Whether RequestPause would pause now.
  bool CanPause() const;
  /// Resumes a paused game (through the open pause popup's Resume when there is one), or else
  /// RequestPause.
  void TogglePause();

  /// Adds the control with its button, on a canvas of its own, to the game scene.
  static PauseControl& Create(Engine::World& world);

 protected:
  void OnFrame() override;

 private:
  Engine::Ref<Engine::GameObject> _button;
  PausedClock _clock;
};

}  // namespace Content::Scenes
