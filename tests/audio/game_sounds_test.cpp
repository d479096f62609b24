/*
 * Checks the synthesised game clips and the shipped sound library that plays them. The first group
 * looks at clips alone: their length and loudness, that samples are made on demand, that the music
 * loops smoothly, and that a WAV export reads back alike. The second group builds the sound
 * objects from the shipped configuration and runs the world's clock. Clips found through
 * AudioClips are shared between tests, so a test that cares whether samples exist makes or
 * registers fresh ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "audio/core/sound_scene.h"
#include "audio/synth/game_sounds.h"
#include "platform/audio/audio_clips.h"
#include "tests/audio/sound_fixture.h"

namespace {

namespace Synth = Main::SoundSystem::Synth;
using Main::SoundSystem::Configuration::SoundConfig;

float Rms(const std::vector<float>& samples) {
  // Summed in double because a long clip adds up very many small squares. The samples must not be
  // empty, or the mean is 0 / 0. For {0.5, -0.5} the result is 0.5.
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST(GameSoundsTest, EveryClipSoundsIsShortWhereItShouldBeAndNeverClips) {
  const struct {
    const char* name;
    float maxSeconds;
  } cases[] = {
      {"Click", 0.1f},      {"Shot_1", 0.2f},   {"Shot_2", 0.2f}, {"EnemyHit_1", 0.2f},
      {"EnemyHit_2", 0.2f}, {"EnemyDie", 0.5f}, {"Throw", 0.5f},  {"Upgrade_Successful", 1.0f},
      {"Explosion", 1.5f},  {"Win", 2.0f},      {"Lose", 2.0f},   {"Music_Loop", 30.0f},
  };
  // A clip added to the game without a row in the table fails here.
  ASSERT_EQ(std::size(cases), Synth::GameClipNames().size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = Engine::AudioClips::Find(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), Synth::kSampleRate);
    EXPECT_LE(clip->Length(), c.maxSeconds);
    EXPECT_LE(clip->Peak(), 1.0f);
    EXPECT_GT(clip->Peak(), 0.3f);
    // The peak alone could be one stray spike in a silent clip, so the mean level is tested too.
    EXPECT_GT(Rms(clip->Samples()), 0.03f);
    // The music is stereo and loops without fading, so the checks below hold for effects only.
    if (clip->Name() == Synth::kMusicClipName) continue;
    EXPECT_EQ(clip->Channels(), 1);
    // Effects fade in and out, so they start and end without a click.
    EXPECT_LT(std::fabs(clip->Samples().front()), 1e-3f);
    EXPECT_LT(std::fabs(clip->Samples().back()), 1e-3f);
  }
}

TEST(GameSoundsTest, EveryClipKnowsItsLengthBeforeItMakesItsSamples) {
  for (const std::string& name : Synth::GameClipNames()) {
    SCOPED_TRACE(name);
    // Made directly, because a clip from the shared registry may already have its samples.
    auto clip = Synth::MakeGameClip(name);
    EXPECT_EQ(clip->Name(), name);
    EXPECT_FALSE(clip->SamplesMade());
    const std::size_t frames = clip->FrameCount();
    EXPECT_GT(frames, 0u);
    // Asking for the frame count must not set off the synthesis.
    EXPECT_FALSE(clip->SamplesMade());
    // A length that does not follow the recipe throws here.
    EXPECT_EQ(clip->Samples().size(), frames * static_cast<std::size_t>(clip->Channels()));
  }
  EXPECT_THROW(Synth::MakeGameClip("Nope"), std::invalid_argument);
}

TEST(GameSoundsTest, TheMusicIsAStereoLoopWithoutASeamAtItsEnd) {
  auto music = Engine::AudioClips::Find(Synth::kMusicClipName);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Channels(), 2);
  EXPECT_GE(music->Length(), 8.0f);
  // A clip is a whole number of frames long, so its length may miss the recipe's by up to one
  // frame.
  EXPECT_NEAR(music->Length(), Synth::MusicLoopSeconds(), 1.0 / Synth::kSampleRate);
  const auto& s = music->Samples();
  const std::size_t frames = music->FrameCount();
  for (std::size_t channel = 0; channel < 2; ++channel) {
    SCOPED_TRACE(channel);
    // Samples are interleaved, so frame i of a channel is at 2 * i + channel. The mean step
    // between neighbouring frames sets the scale for judging the jump from the last frame to the
    // first.
    double meanStep = 0.0;
    for (std::size_t i = 1; i < frames; ++i)
      meanStep += std::fabs(s[2 * i + channel] - s[2 * (i - 1) + channel]);
    meanStep /= static_cast<double>(frames - 1);
    // Notes that ring past the end sound at the start, so the last frame runs on into the first.
    EXPECT_LT(std::fabs(s[channel] - s[2 * (frames - 1) + channel]), 5.0 * meanStep);
    EXPECT_GT(std::fabs(s[channel]), 1e-4) << "the loop's start carries the tails of its end";
  }
}

TEST(GameSoundsTest, SynthesisIsDeterministicAndVariantsDiffer) {
  EXPECT_EQ(Synth::MakeEffect("EnemyHit_1"), Synth::MakeEffect("EnemyHit_1"));
  EXPECT_NE(Synth::MakeEffect("EnemyHit_1"), Synth::MakeEffect("EnemyHit_2"));
  EXPECT_NE(Synth::MakeEffect("Shot_1"), Synth::MakeEffect("Shot_2"));
  // The music is not an effect, so MakeEffect refuses its name.
  EXPECT_THROW(Synth::MakeEffect("Music_Loop"), std::invalid_argument);
}

TEST(GameSoundsTest, ExportWritesEveryClipAsAWavFileThatReadsBack) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("quillon-sounds-" + std::to_string(::getpid()));
  const auto files = Synth::ExportGameSounds(folder);
  ASSERT_EQ(files.size(), Synth::GameClipNames().size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    // Files come back in the order of GameClipNames, so one index serves both.
    auto original = Engine::AudioClips::Find(Synth::GameClipNames()[i]);
    auto reread = Engine::LoadWavFile(files[i]);
    EXPECT_EQ(reread->Name(), original->Name());
    EXPECT_EQ(reread->Channels(), original->Channels());
    EXPECT_EQ(reread->FrameCount(), original->FrameCount());
    EXPECT_NEAR(reread->Peak(), original->Peak(), 2.0 / 32767);  // 16-bit steps
  }
  std::filesystem::remove_all(folder);
}

// Uses SoundTest's world, but with the shipped configuration in place of a library made from test
// clips.
class ShippedSoundsTest : public Testing::SoundTest {};

TEST_F(ShippedSoundsTest, TheShippedLibraryPlaysEveryGameSoundAndTheMusic) {
  auto config = Configuration::ObjectConfig<>::GetConfig<SoundConfig>();
  ASSERT_NE(config, nullptr);
  std::vector<std::string> keys;
  for (const auto& container : config->GetAllSound()) {
    SCOPED_TRACE(container.Key);
    keys.push_back(container.Key);
    EXPECT_FALSE(container.Clips.empty());
    for (const auto& clip : container.Clips) EXPECT_NE(clip, nullptr);
  }
  for (const char* name :
       {"Click", "Win", "Lose", "Upgrade_Successful", "EnemyHit", "EnemyDie", "Shot", "Explosion"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), name), keys.end()) << name;
  ASSERT_FALSE(config->Music().Clips.empty());
  EXPECT_EQ(config->Music().Clips[0]->Name(), Synth::kMusicClipName);

  auto objects = Main::SoundSystem::Core::CreateSoundObjects(world(), config);
  ASSERT_TRUE(objects.system);
  EXPECT_TRUE(objects.system->IsInitialized());
  ASSERT_TRUE(objects.music);
  EXPECT_TRUE(objects.music->Source()->IsPlaying());
  EXPECT_TRUE(objects.music->Source()->Loop());
  for (const auto& key : keys) SoundPlayer::PlaySoundFx(key);
  EXPECT_EQ(PlayingClips().size(), keys.size());
  // Longer than the 2 seconds allowed to the longest effect, so the effects have ended and their
  // objects are gone, while the looping music goes on.
  RunFor(2.5f);
  EXPECT_TRUE(SoundObjects().empty());
  EXPECT_TRUE(objects.music->Source()->IsPlaying());
  EXPECT_TRUE(log().Lines().empty());
}

TEST_F(ShippedSoundsTest, PlayingHeadlessMakesNoSamples) {
  // Fresh generators: the library's clips are kept for the whole run, and earlier tests listened.
  for (const std::string& name : Synth::GameClipNames())
    Engine::AudioClips::Register(name, [name] { return Synth::MakeGameClip(name); });
  auto config = Configuration::ObjectConfig<>::GetConfig<SoundConfig>();
  ASSERT_NE(config, nullptr);
  auto objects = Main::SoundSystem::Core::CreateSoundObjects(world(), config);
  for (const auto& container : config->GetAllSound()) SoundPlayer::PlaySoundFx(container.Key);
  // Sounds must run to their end by their known length alone, since nothing listens to them here.
  RunFor(2.5f);
  for (const auto& container : config->GetAllSound())
    for (const auto& clip : container.Clips) EXPECT_FALSE(clip->SamplesMade()) << clip->Name();
  EXPECT_TRUE(objects.music->Source()->IsPlaying());
  EXPECT_FALSE(objects.music->Source()->Clip()->SamplesMade());
}

}  // namespace
