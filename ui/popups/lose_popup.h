#pragma once
// LosePopup: the result popup of a lost level. It offers a restart; with an exit time it restarts by
// itself.

#include "platform/routines/routine.h"
#include "ui/screens/popup.h"

namespace Main::UI::Popups {

class LosePopup : public Popup {
 public:
  /// Cancels the exit routine, raises MainEnumEvent::Restart and closes.
  void RestartLevel();

  bool NeedExitTime() const { return _needExitTime; }
  float ExitTime() const { return _exitTime; }
  void SetExitTime(bool needExitTime, float seconds) {
    _needExitTime = needExitTime;
    _exitTime = seconds;
  }
  bool IsExitPending() const;

 protected:
  void OnAwake() override {}
  /// With an exit time, starts the exit routine: `ExitTime()` seconds of real time, then RestartLevel.
  void OnStart() override;

 private:
  Engine::Routine ExitRoutine();
  void CancelExitRoutine();

  bool _needExitTime = false;
  float _exitTime = 2.0f;
  Engine::RoutineHandle exitRoutine;
};

}  // namespace Main::UI::Popups
