#pragma once
// GameLogic: the game loop's controller. It does not tick: it is a chain of events on the bus.
//
// One level, in order:
//   1  MainEnumEvent::Restart             GameLogic's first frame, a popup, or the next-level handler
//   2  Clear, PrepareLevel(level), PreparePlayer(level) (→ GeneratePlayer → SetPlayer), PrepareGame
//   3  LevelManager::Restart()            the level the stored level index selects is built
//   4  PlaysCount += 1, AttemptCount += 1 (the attempt key follows the level index just set)
//   5  PopupsEnum::OpenStartGame          the game screen opens the start popup
//   6  GameStatesEM::StartGame            the start popup closed: IsStarted = true
//   7  MainEnumEvent::Win or Fail         the level's outcome; ignored unless IsStarted
//   8  (win) WinsCount += 1
//   9  GameStatesEM::EndGame              IsStarted = false; the earned count is reset
//   10 GameStatesEM::OnWin or OnFail      end-of-level rewards are credited here
//   11 GameLoopDelaysConfig AfterWin / AfterLose seconds of scaled time (at least one frame)
//   12 sound "Win" + PopupsEnum::OpenWinPopup(reward), or sound "Lose" + PopupsEnum::OpenLosePopup
//   13 NextLevel (UnlockNextLevel, then Restart) or Restart from the popup: back to 1
// The payload of PrepareLevel and PreparePlayer is the level that was current before step 3 (empty on
// the first run). The delayed result of step 11 belongs to this component and is not cancelled by
// later events: a restart during the delay still sees the result popup open when it ends.
//
// States and _earned are references set when the scene is put together (Reset fills both from the
// object and its children); they are not checked, so a missing one makes its handler fail. The
// game screen, States and the LevelManager must exist before GameLogic's first frame.

#include <memory>

#include "framework/core/extended_component.h"
#include "framework/core/game_state_handler.h"
#include "framework/events/dispose_container.h"
#include "framework/game/in_game_earned_currency.h"
#include "framework/levels/level_data.h"
#include "platform/scene/ref.h"

namespace Main::Game {

class GameLogic : public Core::ExtendedComponent {
 public:
  /// The payload of MainEnumEvent::PrepareLevel and PreparePlayer (typed table).
  using LevelPayload = std::shared_ptr<Main::Levels::LevelDataBase>;

  /// The GameLogic created last; never cleared (empty once it is destroyed).
  static Engine::Ref<GameLogic> Instance();

  /// The loop's flags; the touch input and the camera read States->IsStarted() and IsPaused().
  Engine::Ref<GameStateHandler> States;

  /// The counter that makes the win popup's reward.
  const Engine::Ref<InGameEarnedCurrency>& Earned() const { return _earned; }
  void SetEarned(Engine::Ref<InGameEarnedCurrency> earned) { _earned = std::move(earned); }

  /// Fills States and the earned counter with the first GameStateHandler and InGameEarnedCurrency on
  /// this object or below it (the set-up aid of the scene).
  void Reset();

 protected:
  /// Becomes Instance; subscribes NextLevel, Restart, Win, Fail and Pause. A disabled loop (a scene
  /// that keeps it only for its flags and its pause, as the arena does) leaves the first four alone.
  void OnCreated() override;
  /// Raises MainEnumEvent::Restart: the first level starts like every other.
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void OnNextLevel();
  void OnRestart();
  void OnLevelWin();
  void OnLevelFail();
  void OnPause();

  Engine::Ref<InGameEarnedCurrency> _earned;
  EventDisposal _dispose;
};

}  // namespace Main::Game
