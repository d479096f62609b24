/*
 * Closes the bonus offer on either choice, running the stored callback first on refusal, and logs
 * the advertisement requests of both popups.
 */
#include "ui/popups/bonus_level_popup.h"

#include "platform/core/log.h"

namespace Main::UI::Popups {

void BonusLevelPopup::SetSpecialLevel() {
  Engine::Log::Message("This ADS Invoke");
  Close();
}

void BonusLevelPopup::NoThanks() {
  if (_endClickAction) _endClickAction();
  Close();
}

void ChestPopup::ADSAddKey() {
  Engine::Log::Message("Invoke ADS");
  UpdateCOunter();
  HandleChest();
}

}  // namespace Main::UI::Popups
