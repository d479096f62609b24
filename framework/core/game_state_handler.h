#pragma once
// GameStateHandler: the two flags of the game loop that the rest of the game reads.
//
//   IsStarted  a level is being played: set by GameStatesEM::StartGame (the start popup closed),
//              cleared by GameStatesEM::EndGame (the level won or lost)
//   IsPaused   the game is paused; independent of IsStarted and never reset by a restart. Pausing
//              changes no clock and stops no routine: what must stand still reads the flag.
// Started and Ended are called after the flag changed, for components on the same object.

#include "framework/events/dispose_container.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Main::Game {

class GameStateHandler : public Engine::Component {
 public:
  bool IsStarted() const { return _isStarted; }
  bool IsPaused() const { return _isPaused; }
  /// Flips the pause flag, whatever `isActive` says: every caller (the pause event, the tutorial's
  /// prompts, the pause popup's resume) means "toggle", and each raise of MainEnumEvent::Pause
  /// toggles. The argument stays for callers that name their intent.
  void SetPause([[maybe_unused]] bool isActive) { _isPaused = !_isPaused; }

  /// Called when a level starts, after IsStarted became true.
  Engine::CallbackList<>& Started() { return _started; }
  /// Called when a level ends, after IsStarted became false.
  Engine::CallbackList<>& Ended() { return _ended; }

 protected:
  /// Subscribes GameStatesEM::StartGame and GameStatesEM::EndGame.
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void GameStarted();
  void GameEnded();

  bool _isStarted = false;
  bool _isPaused = false;
  Engine::CallbackList<> _started;
  Engine::CallbackList<> _ended;
  EventDisposal _dispose;
};

}  // namespace Main::Game
