#include "ui/popups/win_popup.h"

#include <string>

#include "framework/core/global_parameters.h"
#include "framework/events/event_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace Main::UI::Popups {

void WinPopup::Initialize(const ::Main::Meta::Economic::CurrencyReward& reward) {
  _reward = reward;
  if (_cointsCount) _cointsCount->SetText(std::to_string(reward.Count));
  if (_needExitTime) _exitRoutine = StartRoutine(ExitRoutine());
}

Engine::Routine WinPopup::ExitRoutine() {
  co_await Engine::WaitForSecondsRealtime{_exitTime};
  _exitRoutine = {};  // it has fired: the action below must not cancel the routine that runs it
  NextLevel();
}

bool WinPopup::IsExitPending() const {
  return _exitRoutine && world().Routines().IsRunning(_exitRoutine);
}

void WinPopup::CancelExitRoutine() {
  if (_exitRoutine) StopRoutine(_exitRoutine);
  _exitRoutine = {};
}

void WinPopup::RestartLevel() {
  if (IsClosed()) return;  // a second tap while the popup hides
  CancelExitRoutine();
  EventManager::Invoke(MainEnumEvent::Restart);
  Close();
}

void WinPopup::NextLevel() {
  if (IsClosed()) return;  // a second tap while the popup hides
  CancelExitRoutine();
  GlobalParameters::SetDoubleLevelNumber(GlobalParameters::DoubleLevelNumber() + 1.0);
  Close();
  EventManager::Invoke(MainEnumEvent::NextLevel);
}

}  // namespace Main::UI::Popups
