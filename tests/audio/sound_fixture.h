#pragma once
// SoundTest: a headless world with a sound system playing a small library of test clips.

#include <string>
#include <vector>

#include "audio/configuration/sound_config.h"
#include "audio/core/sound_fx.h"
#include "audio/core/sound_player.h"
#include "audio/core/sound_system.h"
#include "tests/support/engine_test.h"

namespace Testing {

class SoundTest : public EngineTest {
 protected:
  using SoundContainer = Main::SoundSystem::Configuration::SoundContainer;
  using SoundPlayer = Main::SoundSystem::Core::SoundPlayer;
  using SoundFx = Main::SoundSystem::Core::SoundFx;

  /// `seconds` of a quiet tone at 1000 frames per second, named `name`.
  static Engine::AudioClipPtr Clip(const std::string& name, float seconds = 0.5f) {
    return Engine::AudioClip::Create(name, 1000, 1,
                                     std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.25f));
  }

  /// A sound system on the standard template, playing `containers`; it has started up on return.
  Main::SoundSystem::Core::SoundSystem& MakeSystem(std::vector<SoundContainer> containers) {
    auto library = std::make_shared<Main::SoundSystem::Configuration::SoundConfig>(std::move(containers));
    return world()
        .CreateObject("SoundSystem")
        .AddComponent<Main::SoundSystem::Core::SoundSystem>(SoundFx::DefaultTemplate(), library);
  }

  /// Every live sound object, oldest first.
  std::vector<SoundFx*> SoundObjects() { return world().FindObjectsOfType<SoundFx>(); }
  /// The clip names of the live sound objects that are playing, oldest first.
  std::vector<std::string> PlayingClips() {
    std::vector<std::string> names;
    for (SoundFx* fx : SoundObjects())
      if (fx->Source()->IsPlaying()) names.push_back(fx->Source()->Clip()->Name());
    return names;
  }
};

}  // namespace Testing
