#pragma once
// SettingsPopup: the sound, music and vibration switches and the build version.
//
// Each toggle stores its state under its own key ("SoundState", "MusicState": 1 on, 0 off, default 1)
// and also switches the sound system's matching switch, so that turning sound off silences the game.
// The vibration toggle is Vibration's own stored switch ("Vibration_Enabled").

#include <string_view>

#include "platform/scene/ref.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui/screens/popup.h"

namespace Main::UI::Popups {

class SettingsPopup : public Popup {
 public:
  static constexpr std::string_view BuildVersionPrefix = "Build version: ";
  static constexpr std::string_view BundleVersionPrefix = "Bundle version: ";
  static constexpr std::string_view SoundStateKey = "SoundState";
  static constexpr std::string_view MusicStateKey = "MusicState";

  /// The sound toggle changed: plays "Click", stores "SoundState" from the toggle and switches the
  /// sound effects. Expects the sound toggle to be set.
  void SetSound(bool value);
  /// The music toggle changed: plays "Click", stores "MusicState" from the toggle and switches the music.
  /// Expects the music toggle to be set.
  void SetMusic(bool value);
  /// Shows the stored "SoundState" on the toggle (on when it is 1) without acting on it; nothing
  /// without a toggle.
  void UpdateSound();
  /// The same for "MusicState".
  void UpdateMusic();
  /// The vibration toggle changed: plays "Click" and stores Vibration's switch from the toggle.
  void SetVibration(bool value);
  /// Shows Vibration's stored switch on the toggle without acting on it; nothing without a toggle.
  void UpdateVibration();
  void SetVibrationToggle(Engine::Toggle* vibration) { _vibrationToggle = vibration; }

  void SetToggles(Engine::Toggle* sound, Engine::Toggle* music) {
    _soundToggle = sound;
    _musicToggle = music;
  }
  void SetTexts(Engine::Text* score, Engine::Text* buildVersion, Engine::Text* bundleVersion) {
    _scoreText = score;
    _buildVersionText = buildVersion;
    _bundleVersionText = bundleVersion;
  }

 protected:
  /// Shows "Build version: " + the application's version and hides the bundle version label.
  void OnAwake() override;
  /// UpdateSound, UpdateMusic, then UpdateVibration.
  void OnStart() override;

 private:
  Engine::Ref<Engine::Toggle> _soundToggle;
  Engine::Ref<Engine::Toggle> _musicToggle;
  Engine::Ref<Engine::Toggle> _vibrationToggle;
  Engine::Ref<Engine::Text> _scoreText;
  Engine::Ref<Engine::Text> _buildVersionText;
  Engine::Ref<Engine::Text> _bundleVersionText;
};

}  // namespace Main::UI::Popups
