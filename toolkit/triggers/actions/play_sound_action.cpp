/*
 * Hands the stored clip name to the sound player when fired.
 */
#include "toolkit/triggers/actions/play_sound_action.h"

#include "audio/core/sound_player.h"

namespace Main::SoundSystem::Utils {

void PlaySoundAction::Fire() {
  Core::SoundPlayer::PlaySoundFx(_clipName);
}

}  // namespace Main::SoundSystem::Utils
