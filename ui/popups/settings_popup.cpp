/*
 * Connects the settings toggles to stored preferences and to the running sound and vibration
 * systems. On start the stored states are copied onto the toggles without notifying. A toggle
 * change goes the other way, from the toggle to storage and the matching system.
 */
#include "ui/popups/settings_popup.h"

#include <string>

#include "audio/core/sound_player.h"
#include "device/vibration/vibration.h"
#include "platform/scene/game_object.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "saving/save_system.h"

namespace Main::UI::Popups {

using ::Main::Saving::SaveSystem;
using ::Main::SoundSystem::Core::SoundPlayer;

namespace {
void ShowStored(Engine::Toggle* toggle, std::string_view key) {
  if (toggle == nullptr) return;
  // A missing key loads as 1, so the toggle starts on; any stored value other than 1 shows as off.
  // Setting it silently keeps the change handler from clicking and saving again.
  toggle->SetIsOnWithoutNotify(SaveSystem::Load<int>(key, 1) == 1);
}
}  // namespace

void SettingsPopup::OnAwake() {
  if (_buildVersionText)
    _buildVersionText->SetText(std::string(BuildVersionPrefix) + Engine::Application::Version());
  if (_bundleVersionText) _bundleVersionText->gameObject().SetActive(false);
}

void SettingsPopup::OnStart() {
  UpdateSound();
  UpdateMusic();
  UpdateVibration();
}

void SettingsPopup::SetSound(bool) {
  // The click is requested before the switch changes, so it goes out under the old sound setting.
  SoundPlayer::PlaySoundFx("Click");
  // The state comes from the toggle itself; the bool argument is ignored.
  bool on = _soundToggle->IsOn();
  SaveSystem::Save<int>(SoundStateKey, on ? 1 : 0);
  SoundPlayer::SetSoundEnabled(on);
  SoundPlayer::InvokeEvents();
}

void SettingsPopup::SetMusic(bool) {
  SoundPlayer::PlaySoundFx("Click");
  bool on = _musicToggle->IsOn();
  SaveSystem::Save<int>(MusicStateKey, on ? 1 : 0);
  SoundPlayer::SetMusicEnabled(on);
  SoundPlayer::InvokeEvents();
}

void SettingsPopup::UpdateSound() {
  ShowStored(_soundToggle.Get(), SoundStateKey);
}

void SettingsPopup::UpdateMusic() {
  ShowStored(_musicToggle.Get(), MusicStateKey);
}

void SettingsPopup::SetVibration(bool) {
  SoundPlayer::PlaySoundFx("Click");
  // Without a toggle the click still plays, but the stored vibration switch is left alone.
  if (Engine::Toggle* toggle = _vibrationToggle.Get())
    ::Core::VibrationSystem::Vibration::SetEnabled(toggle->IsOn());
}

void SettingsPopup::UpdateVibration() {
  if (Engine::Toggle* toggle = _vibrationToggle.Get())
    toggle->SetIsOnWithoutNotify(::Core::VibrationSystem::Vibration::IsEnabled());
}

}  // namespace Main::UI::Popups
