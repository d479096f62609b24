#include "ui/popups/lose_popup.h"

#include "framework/events/event_manager.h"
#include "platform/scene/world.h"

namespace Main::UI::Popups {

void LosePopup::OnStart() {
  if (_needExitTime) exitRoutine = StartRoutine(ExitRoutine());
}

Engine::Routine LosePopup::ExitRoutine() {
  co_await Engine::WaitForSecondsRealtime{_exitTime};
  exitRoutine = {};  // it has fired: the action below must not cancel the routine that runs it
  RestartLevel();
}

bool LosePopup::IsExitPending() const {
  return exitRoutine && world().Routines().IsRunning(exitRoutine);
}

void LosePopup::CancelExitRoutine() {
  if (exitRoutine) StopRoutine(exitRoutine);
  exitRoutine = {};
}

void LosePopup::RestartLevel() {
  if (IsClosed()) return;  // a second tap while the popup hides
  CancelExitRoutine();
  EventManager::Invoke(MainEnumEvent::Restart);
  Close();
}

}  // namespace Main::UI::Popups
