/*
 * Checks the stored on/off switches for effects and music, and when a change reaches sounds that
 * are already playing. Music follows SetMusicEnabled at once, while live effects wait for
 * InvokeEvents. Both switches live in the preferences, which outlast RestartWorld, so music made
 * in a new world starts with the old choice.
 */
#include <gtest/gtest.h>

#include "audio/background/background_music.h"
#include "tests/audio/sound_fixture.h"

namespace {

using Main::SoundSystem::Background::BackgroundMusic;

class SoundSwitchesTest : public Testing::SoundTest {
 protected:
  BackgroundMusic& MakeMusic() {
    // The world owns the object, so the returned reference is good only until it is destroyed or
    // the world restarts.
    auto& object = world().Instantiate(BackgroundMusic::MakeTemplate({"Music", 0.4f, {Clip("Tune", 2.0f)}}));
    return *object.GetComponent<BackgroundMusic>();
  }
};

TEST_F(SoundSwitchesTest, SwitchesAreStoredAsOneOrZeroAndOnlyOneMeansOn) {
  const struct {
    const char* key;
    bool (*get)();
    void (*set)(bool);
  } cases[] = {
      {"Sound_Enabled", &SoundPlayer::SoundEnabled, &SoundPlayer::SetSoundEnabled},
      {"Music_Enabled", &SoundPlayer::MusicEnabled, &SoundPlayer::SetMusicEnabled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(c.get()) << "a missing key means on";
    c.set(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().GetInt(c.key, -1), 0);
    EXPECT_FALSE(c.get());
    c.set(true);
    EXPECT_EQ(prefs().GetInt(c.key, -1), 1);
    EXPECT_TRUE(c.get());
    prefs().SetInt(c.key, 2);
    // Only 1 counts as on; a plain non-zero test would accept 2.
    EXPECT_FALSE(c.get());
  }
}

TEST_F(SoundSwitchesTest, WithEffectsOffNothingPlaysAndCompletionsStillRun) {
  MakeSystem({{"Hit", 1.0f, {Clip("A"), Clip("B")}}});
  SoundPlayer::SetSoundEnabled(false);
  int completions = 0;
  SoundPlayer::PlaySoundFx("Hit");
  SoundPlayer::PlayLoopFX("Hit");
  SoundPlayer::PlayNotPlaying("Hit");
  SoundPlayer::PlayNotRepeatSoundFx("Hit");
  SoundPlayer::PlayCoroSoundFX("Hit", [&] { ++completions; });
  // Checked before any frame runs: the completion must be called within PlayCoroSoundFX itself.
  EXPECT_EQ(completions, 1);
  RunFrames(1);
  EXPECT_TRUE(SoundObjects().empty());
}

TEST_F(SoundSwitchesTest, LiveSoundsFollowTheEffectsSwitchAtTheNextInvokeEvents) {
  MakeSystem({{"Hum", 1.0f, {Clip("HumA", 0.5f)}}, {"Hit", 1.0f, {Clip("HitA", 1.0f)}}});
  SoundPlayer::PlayLoopFX("Hum");
  SoundPlayer::PlaySoundFx("Hit");
  // No frame runs in this test, so both sounds stay live and keep their order, hum first.
  ASSERT_EQ(SoundObjects().size(), 2u);
  auto muted = [&] {
    std::vector<bool> out;
    for (SoundFx* fx : SoundObjects()) out.push_back(fx->Source()->Mute());
    return out;
  };
  SoundPlayer::SetSoundEnabled(false);
  EXPECT_EQ(muted(), (std::vector<bool>{false, false})) << "the switch alone changes no live sound";
  SoundPlayer::InvokeEvents();
  EXPECT_EQ(muted(), (std::vector<bool>{true, true}));
  EXPECT_EQ(PlayingClips().size(), 2u) << "muted sounds keep playing";
  SoundPlayer::SetSoundEnabled(true);
  SoundPlayer::InvokeEvents();
  EXPECT_EQ(muted(), (std::vector<bool>{false, false}));
}

TEST_F(SoundSwitchesTest, MusicMutesAtOnceWithItsSwitchAndStartsMutedOnTheNextLaunch) {
  BackgroundMusic& music = MakeMusic();
  EXPECT_EQ(BackgroundMusic::Instance(), &music);
  ASSERT_NE(music.Source(), nullptr);
  EXPECT_TRUE(music.Source()->IsPlaying());
  EXPECT_TRUE(music.Source()->Loop());
  EXPECT_FLOAT_EQ(music.Source()->Volume(), 0.4f);
  EXPECT_FALSE(music.Source()->Mute());

  SoundPlayer::SetMusicEnabled(false);
  EXPECT_TRUE(music.Source()->Mute());
  EXPECT_TRUE(music.Source()->IsPlaying());

  RestartWorld();
  BackgroundMusic& relaunched = MakeMusic();
  // Nothing has called the setter in this world yet, so the mute comes from the stored 0.
  EXPECT_TRUE(relaunched.Source()->Mute());
  SoundPlayer::SetMusicEnabled(true);
  EXPECT_FALSE(relaunched.Source()->Mute());

  // A switch written straight into the store takes effect at the next InvokeEvents.
  prefs().SetInt("Music_Enabled", 0);
  // The direct write skips SetMusicEnabled, which is what mutes playing music at once.
  EXPECT_FALSE(relaunched.Source()->Mute());
  SoundPlayer::InvokeEvents();
  EXPECT_TRUE(relaunched.Source()->Mute());

  world().Destroy(relaunched.gameObject());
  RunFrames(1);
  EXPECT_EQ(BackgroundMusic::Instance(), nullptr);
  SoundPlayer::SetMusicEnabled(true);  // no music left: only the store changes
  EXPECT_EQ(prefs().GetInt("Music_Enabled"), 1);
}

}  // namespace
