#include "ui/popups/pause_popup.h"

#include "audio/core/sound_player.h"
#include "framework/events/event_manager.h"

namespace Main::UI::Popups {

using ::Main::SoundSystem::Core::SoundPlayer;

void PausePopup::OnStart() {
  SoundPlayer::PlaySoundFx("Click");
}

void PausePopup::Resume() {
  if (IsClosed()) return;  // a second tap while the popup hides would flip the pause flag back
  SoundPlayer::PlaySoundFx("Click");
  EventManager::Invoke(MainEnumEvent::Pause);
  Close();
}

void PausePopup::Home() {
  if (IsClosed()) return;  // a second tap while the popup hides
  SoundPlayer::PlaySoundFx("Click");
  // The pause flag survives a restart, so leaving for the start popup lifts the pause first; the
  // next level would otherwise begin paused.
  EventManager::Invoke(MainEnumEvent::Pause);
  EventManager::Invoke(MainEnumEvent::Restart);
  Close();
}

}  // namespace Main::UI::Popups
