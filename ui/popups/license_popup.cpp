/*
 * Opens the terms page, records acceptance under the license key and closes, or quits the
 * application.
 */
#include "ui/popups/license_popup.h"

#include "audio/core/sound_player.h"
#include "platform/services/application.h"
#include "saving/save_system.h"

namespace Main::UI::Popups {

using ::Main::SoundSystem::Core::SoundPlayer;

void LicensePopup::OpenURL() {
  SoundPlayer::PlaySoundFx("Click");
  Engine::Application::OpenURL(URL);
}

void LicensePopup::Accept() {
  if (IsClosed()) return;  // a second tap while the popup hides
  SoundPlayer::PlaySoundFx("Click");
  ::Main::Saving::SaveSystem::Save<int>(LicenseAcceptKey, 1);
  // From here on IsClosed turns further taps away, so they neither click nor store again.
  Close();
}

void LicensePopup::Exit() {
  Engine::Application::Quit();
}

}  // namespace Main::UI::Popups
