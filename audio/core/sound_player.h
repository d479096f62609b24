#pragma once
// SoundPlayer: the static facade every sound effect of the game is played through, by name.
//
//   SoundPlayer::PlaySoundFx("Click");
//
// It forwards to the scene's SoundSystem once that has started up; without one, plays do nothing
// (and PlayCoroSoundFX calls its completion at once). The effects and music switches live in the
// preference store under "Sound_Enabled" and "Music_Enabled" (integer 1 on, 0 off; missing = on),
// written directly rather than through the save system.

#include <functional>
#include <string>
#include <string_view>

#include "audio/configuration/sound_config.h"
#include "platform/shared/callback_list.h"

namespace Main::SoundSystem::Core {

class SoundSystem;

class SoundPlayer {
 public:
  /// Preference key of the effects switch.
  static constexpr const char* SoundActiveKey = "Sound_Enabled";
  /// Preference key of the music switch.
  static constexpr const char* MusicActiveKey = "Music_Enabled";
  /// Prefix of the key that remembers the clip last chosen by PlayNotRepeatSoundFx for a name.
  static constexpr const char* OldSoundNamePrefix = "OldSoundName_";

  /// Plays the effect `soundName` (nothing for an empty or blank name, or without a system).
  static void PlaySoundFx(std::string_view soundName);
  /// Starts the loop `soundName` under its own name, unless one runs already.
  static void PlayLoopFX(std::string_view soundName);
  /// Ends the loop running under `soundName`, if any.
  static void StopLoopFX(std::string_view soundName);
  /// Plays `name` and calls `onComplete` once it has finished sounding, or at once when nothing plays.
  static void PlayCoroSoundFX(std::string_view name, std::function<void()> onComplete);
  /// Plays `soundName`, avoiding the clip chosen last time (remembered across launches).
  static void PlayNotRepeatSoundFx(std::string_view soundName);
  /// Plays `soundName` unless the same clip is still sounding from an earlier PlayNotPlaying.
  static void PlayNotPlaying(std::string_view soundName);
  /// A random container of `name`, or null (no system, not started up, unknown name). The pointer
  /// stays valid while the sound system exists.
  static const Configuration::SoundContainer* GetContainer(std::string_view name);

  /// The effects switch: stored "Sound_Enabled" (default 1) equals 1.
  static bool SoundEnabled();
  /// Stores the effects switch (1 or 0). Live sounds follow at the next InvokeEvents.
  static void SetSoundEnabled(bool enabled);
  /// The music switch: stored "Music_Enabled" (default 1) equals 1.
  static bool MusicEnabled();
  /// Stores the music switch (1 or 0) and mutes or unmutes the background music at once.
  static void SetMusicEnabled(bool enabled);

  /// Raises UpdateMusic, then UpdateSound.
  static void InvokeEvents();
  /// Raised by InvokeEvents; the background music listens and re-applies the music switch.
  static Engine::CallbackList<>& UpdateMusic();
  /// Raised by InvokeEvents; every live SoundFx listens and re-applies the effects switch.
  static Engine::CallbackList<>& UpdateSound();

  /// Takes the first SoundSystem found in the scene (or none).
  static void Initialize();
  /// Takes `system`; a SoundSystem calls this when it has started up.
  static void Initialize(SoundSystem& system);
  /// The current system, or null when there is none or its object has been destroyed.
  static SoundSystem* System();
};

}  // namespace Main::SoundSystem::Core
