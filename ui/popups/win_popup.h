#pragma once
// WinPopup: the result popup of a won level. It shows the currency earned since the level ended and
// offers the next level or a restart; with an exit time it moves on to the next level by itself.

#include "meta/economy/reward.h"
#include "platform/routines/routine.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"
#include "ui/screens/popup.h"

namespace Main::UI::Popups {

class WinPopup : public Popup {
 public:
  /// Keeps `reward`, shows its count (when the label is set) and, with an exit time, starts the exit
  /// routine: `ExitTime()` seconds of real time, then NextLevel. Called by GameScreen before the first frame.
  void Initialize(const ::Main::Meta::Economic::CurrencyReward& reward);
  /// Cancels the exit routine, raises MainEnumEvent::Restart and closes.
  void RestartLevel();
  /// Cancels the exit routine, adds 1 to GlobalParameters::DoubleLevelNumber, closes and raises
  /// MainEnumEvent::NextLevel.
  void NextLevel();

  const ::Main::Meta::Economic::CurrencyReward& Reward() const { return _reward; }
  bool NeedExitTime() const { return _needExitTime; }
  float ExitTime() const { return _exitTime; }
  void SetExitTime(bool needExitTime, float seconds) {
    _needExitTime = needExitTime;
    _exitTime = seconds;
  }
  /// The label that shows the reward's count; may be empty.
  void SetCoinsCountText(Engine::Text* label) { _cointsCount = label; }
  /// Whether the exit routine is waiting.
  bool IsExitPending() const;

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  Engine::Routine ExitRoutine();
  void CancelExitRoutine();

  bool _needExitTime = false;
  float _exitTime = 2.0f;
  Engine::Ref<Engine::Text> _cointsCount;
  ::Main::Meta::Economic::CurrencyReward _reward;
  Engine::RoutineHandle _exitRoutine;
};

}  // namespace Main::UI::Popups
