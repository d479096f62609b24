#pragma once
// The game's own sounds; AddGameClipGenerators puts them in the clip library (Engine::AudioClips)
// under the names below. A clip knows its length at once and synthesises its samples the first time
// they are read (a mixer playing it, a test listening to it), so a headless run makes none. No sound
// file ships with the game.
//
//   effects (mono): "Click", "Win", "Lose", "Upgrade_Successful", "EnemyHit_1", "EnemyHit_2",
//                   "EnemyDie", "Shot_1", "Shot_2", "Explosion", "Throw"
//   music (stereo, a seamless loop): "Music_Loop"

#include <filesystem>
#include <string>
#include <vector>

#include "audio/synth/synth.h"
#include "platform/audio/audio_clip.h"

namespace Engine {
class Registry;
}

namespace Main::SoundSystem::Synth {

inline constexpr const char* kMusicClipName = "Music_Loop";

/// Adds the generator of every clip below to the clip library (the audio layer's Register function
/// calls it).
void AddGameClipGenerators(Engine::Registry& registry);

/// The clip `name` (one of GameClipNames()), its samples not made yet; throws std::invalid_argument
/// for another name. The clip library keeps the clip its generator makes with this.
Engine::AudioClipPtr MakeGameClip(const std::string& name);

/// Every synthesised clip's name: the effects in the order above, then the music.
const std::vector<std::string>& GameClipNames();

/// The samples of one effect (mono); throws std::invalid_argument for a name that is not an effect.
Signal MakeEffect(const std::string& name);
/// The music loop; its length is exactly MusicLoopSeconds().
Stereo MakeMusicLoop();
double MusicLoopSeconds();

/// Writes every synthesised clip to `folder` (created if needed) as "<name>.wav", 16-bit PCM, for
/// listening and for tools. Returns the files written. Throws Engine::AudioFormatError on a write error.
std::vector<std::filesystem::path> ExportGameSounds(const std::filesystem::path& folder);

}  // namespace Main::SoundSystem::Synth
