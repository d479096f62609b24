#pragma once
// The sound library: named containers of clip variants, and the configuration asset that holds them.
//
// resources/Configs/SoundConfig.json:
//   {"$type": "SoundConfig",
//    "_sounds": [{"Key": "EnemyHit", "Volume": 0.8, "Clips": ["EnemyHit_1", "EnemyHit_2"]}, ...],
//    "_music": {"Key": "Music", "Volume": 0.5, "Clips": ["Music_Loop"]}}
// Clips are names in the clip library (Engine::AudioClips); a name it does not know reads as a
// missing clip, which plays nothing.

#include <string>
#include <vector>

#include "framework/config/object_config.h"
#include "platform/audio/audio_clips.h"

namespace Main::SoundSystem::Configuration {

/// One sound name and its variants; each play picks one of `Clips` at random.
struct SoundContainer {
  std::string Key;
  float Volume = 1.0f;
  std::vector<Engine::AudioClipPtr> Clips;

  QUILLON_FIELDS(SoundContainer, Key, Volume, Clips)
};

/// Something that lists the sound containers of a game.
class ISoundLibrary {
 public:
  virtual ~ISoundLibrary() = default;
  /// Every container, in library order; several may share a key.
  virtual const std::vector<SoundContainer>& GetAllSound() const = 0;
};

/// The game's sound library. It derives from the untyped configuration base only, so it has no typed
/// Instance: load it with `::Configuration::ObjectConfig<>::GetConfig<SoundConfig>()`.
class SoundConfig : public ::Configuration::ObjectConfig<>, public ISoundLibrary {
 public:
  SoundConfig() = default;
  explicit SoundConfig(std::vector<SoundContainer> sounds, SoundContainer music = {})
      : _sounds(std::move(sounds)), _music(std::move(music)) {}

  const std::vector<SoundContainer>& GetAllSound() const override { return _sounds; }
  /// The background music: its clip (the first present one) and volume. An empty container: no music.
  const SoundContainer& Music() const { return _music; }

 private:
  std::vector<SoundContainer> _sounds;
  SoundContainer _music;

  QUILLON_CONFIG_BASE(SoundConfig, ::Configuration::ObjectConfig<>, _sounds, _music)
};

}  // namespace Main::SoundSystem::Configuration
