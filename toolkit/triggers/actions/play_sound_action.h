#pragma once
// PlaySoundAction: an action that plays a sound effect by name (SoundPlayer::PlaySoundFx).

#include <string>

#include "toolkit/triggers/actions/action_base.h"

namespace Main::SoundSystem::Utils {

class PlaySoundAction : public ::Utils::Triggers::Actions::ActionBase {
 public:
  const std::string& ClipName() const { return _clipName; }
  void SetClipName(std::string name) { _clipName = std::move(name); }
  /// Plays `_clipName` (nothing for an empty name or without a sound system).
  void Fire() override;

 private:
  std::string _clipName;
};

}  // namespace Main::SoundSystem::Utils
