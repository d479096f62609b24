/*
 * Plays sounds by key through the static SoundPlayer calls and checks the sound objects they
 * leave, with their audio sources, the stored preferences and the log. A test builds its library
 * with MakeSystem, lets simulated time pass with RunFrames or RunFor, and then looks at
 * SoundObjects or PlayingClips. Tables of cases call RestartWorld before each row, so that no
 * system from the previous row answers the calls. The no-repeat test counts on preferences
 * outliving that restart.
 */
#include <gtest/gtest.h>

#include "tests/audio/sound_fixture.h"

namespace {

using Testing::kFrame;

class SoundSystemTest : public Testing::SoundTest {};

TEST_F(SoundSystemTest, APlayMakesAOneShotObjectThatGoesATenthAfterItsClip) {
  MakeSystem({{"Hit", 0.5f, {Clip("HitA", 0.5f)}}});
  SoundPlayer::PlaySoundFx("Hit");
  ASSERT_EQ(SoundObjects().size(), 1u);
  Engine::AudioSource* source = SoundObjects()[0]->Source();
  EXPECT_EQ(source->Clip()->Name(), "HitA");
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(source->Loop());
  // Three frames past the 0.5 s clip is late enough for the source to have stopped and early
  // enough that KillDelay has not run out, so the silent but still present object can be seen.
  RunFor(0.5f + 3 * kFrame);
  ASSERT_EQ(SoundObjects().size(), 1u);
  EXPECT_FALSE(SoundObjects()[0]->Source()->IsPlaying());
  RunFor(SoundFx::KillDelay);
  EXPECT_TRUE(SoundObjects().empty());
  ExpectNoErrors();
}

TEST_F(SoundSystemTest, NamesThatCannotPlayPlayNothingWithoutAMessage) {
  // One entry has no clips, one has a null clip, and "Hit" is sound, which shows that the silence
  // below comes from the names and not from a broken library.
  MakeSystem({{"Empty", 1.0f, {}}, {"Missing", 1.0f, {nullptr}}, {"Hit", 1.0f, {Clip("HitA")}}});
  for (const char* name : {"Unknown", "", "   ", "Empty", "Missing"}) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    int completions = 0;
    SoundPlayer::PlaySoundFx(name);
    SoundPlayer::PlayLoopFX(name);
    SoundPlayer::PlayNotRepeatSoundFx(name);
    SoundPlayer::PlayNotPlaying(name);
    // This is the one call here with a callback. It must run even when nothing plays, or a caller
    // waiting for the end of the sound would wait forever.
    SoundPlayer::PlayCoroSoundFX(name, [&] { ++completions; });
    RunFrames(1);
    EXPECT_TRUE(SoundObjects().empty());
    EXPECT_EQ(completions, 1);
  }
  EXPECT_EQ(SoundPlayer::GetContainer("Unknown"), nullptr);
  ASSERT_NE(SoundPlayer::GetContainer("Hit"), nullptr);
  EXPECT_EQ(SoundPlayer::GetContainer("Hit")->Key, "Hit");
  EXPECT_TRUE(log().Lines().empty());
}

TEST_F(SoundSystemTest, WithoutAWorkingSystemOnlyTheCompletionRuns) {
  const struct {
    const char* name;
    std::function<void()> arrange;
    const char* error;  // logged while arranging, or empty
  } cases[] = {
      {"no system", [] {}, ""},
      {"system destroyed",
       [this] {
         world().Destroy(MakeSystem({{"Hit", 1.0f, {Clip("HitA")}}}).gameObject());
         RunFrames(1);
       },
       ""},
      {"system without a library",
       [this] { world().CreateObject("SoundSystem").AddComponent<Main::SoundSystem::Core::SoundSystem>(); },
       "no sound library is set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world drops the system of the previous row, and the cleared log keeps an older
    // message from satisfying the error check.
    RestartWorld();
    log().Clear();
    c.arrange();
    if (*c.error != '\0') {
      EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, c.error));
    }
    int completions = 0;
    SoundPlayer::PlaySoundFx("Hit");
    SoundPlayer::PlayLoopFX("Hit");
    SoundPlayer::PlayCoroSoundFX("Hit", [&] { ++completions; });
    // No frame has run yet, so without a working system the callback has to run inside the call
    // itself.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SoundPlayer::GetContainer("Hit"), nullptr);
    RunFrames(1);
    EXPECT_TRUE(SoundObjects().empty());
  }
}

TEST_F(SoundSystemTest, ALaterSystemReplacesTheEarlierOne) {
  // Both libraries share the key and differ in the clip, so the clip that sounds tells which
  // system answered.
  MakeSystem({{"Hit", 1.0f, {Clip("First")}}});
  auto& second = MakeSystem({{"Hit", 1.0f, {Clip("Second")}}});
  EXPECT_EQ(SoundPlayer::System(), &second);
  SoundPlayer::PlaySoundFx("Hit");
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"Second"});
}

TEST_F(SoundSystemTest, PlayNotRepeatNeverRepeatsTheLastClipAlsoAcrossARestart) {
  const struct {
    const char* name;
    std::vector<std::string> clips;
  } cases[] = {
      {"two clips alternate", {"A", "B"}},
      {"three clips", {"A", "B", "C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    // Preferences survive RestartWorld, so the clip name remembered by the previous row would
    // otherwise influence the first pick of this one.
    prefs().DeleteAll();
    auto library = [&] {
      SoundContainer container{"Hit", 1.0f, {}};
      for (const auto& clip : c.clips) container.Clips.push_back(Clip(clip));
      return std::vector<SoundContainer>{container};
    };
    MakeSystem(library());
    std::vector<std::string> chosen;
    // Twelve plays give eleven neighbouring pairs. An even random pick among three clips would
    // avoid all repeats with a chance of (2/3)^11, about 1 percent, so a missing rule shows up
    // almost surely.
    for (int i = 0; i < 12; ++i) {
      SoundPlayer::PlayNotRepeatSoundFx("Hit");
      chosen.push_back(SoundObjects().back()->Source()->Clip()->Name());
      EXPECT_EQ(prefs().GetString("OldSoundName_Hit"), chosen.back());
      if (i > 0) {
        EXPECT_NE(chosen[i], chosen[i - 1]) << "play " << i;
      }
    }
    // The restart takes the sound objects away and leaves the preference, so only the stored name
    // can prevent a repeat now. With two clips it forces the other one.
    RestartWorld();
    MakeSystem(library());
    SoundPlayer::PlayNotRepeatSoundFx("Hit");
    EXPECT_NE(SoundObjects().back()->Source()->Clip()->Name(), chosen.back());
  }
}

TEST_F(SoundSystemTest, PlayNotRepeatWithOnePresentClipPlaysPlainlyAndStoresNothing) {
  // "Gappy" has two slots but one present clip. Ruling out the last clip would leave nothing to
  // play, so the no-repeat rule must not apply to it.
  MakeSystem({{"Solo", 1.0f, {Clip("A")}}, {"Gappy", 1.0f, {Clip("B"), nullptr}}});
  SoundPlayer::PlayNotRepeatSoundFx("Solo");
  SoundPlayer::PlayNotRepeatSoundFx("Solo");
  EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"A", "A"}));
  // The plain play picks its clip anew, the missing one included: B or nothing each time.
  for (int i = 0; i < 6; ++i) SoundPlayer::PlayNotRepeatSoundFx("Gappy");
  // The two "A" plays of "Solo" are still sounding, because no time has passed, and so they stay
  // in the list beside any "B".
  for (const auto& name : PlayingClips()) EXPECT_TRUE(name == "A" || name == "B") << name;
  EXPECT_FALSE(prefs().HasKey("OldSoundName_Solo"));
  EXPECT_FALSE(prefs().HasKey("OldSoundName_Gappy"));
}

TEST_F(SoundSystemTest, PlayNotPlayingStartsASoundingClipOnlyOnce) {
  MakeSystem({{"Hit", 1.0f, {Clip("A", 0.5f)}}});
  SoundPlayer::PlayNotPlaying("Hit");
  SoundPlayer::PlayNotPlaying("Hit");
  EXPECT_EQ(SoundObjects().size(), 1u);
  RunFor(0.5f + 3 * kFrame);  // the clip has ended; its object lingers for a tenth
  ASSERT_EQ(SoundObjects().size(), 1u);
  SoundPlayer::PlayNotPlaying("Hit");
  // The ended clip's object no longer blocks a new play: what counts is a sounding source, not an
  // existing object.
  EXPECT_EQ(SoundObjects().size(), 2u);
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"A"});
}

TEST_F(SoundSystemTest, ALoopRunsOncePerKeyUntilStopped) {
  MakeSystem({{"Hum", 0.3f, {Clip("HumA", 0.5f)}}});
  SoundPlayer::PlayLoopFX("Hum");
  SoundPlayer::PlayLoopFX("Hum");
  ASSERT_EQ(SoundObjects().size(), 1u);
  EXPECT_TRUE(SoundObjects()[0]->Source()->Loop());
  EXPECT_FLOAT_EQ(SoundObjects()[0]->Source()->Volume(), 0.3f);
  // Two seconds are four lengths of the clip, well past the point where a one-shot object would
  // have been removed.
  RunFor(2.0f);
  ASSERT_EQ(SoundObjects().size(), 1u);
  EXPECT_TRUE(SoundObjects()[0]->Source()->IsPlaying());
  SoundPlayer::StopLoopFX("Hum");
  RunFrames(1);
  EXPECT_TRUE(SoundObjects().empty());
  // Stopping a key that no longer loops must be harmless, and the stop must have freed the key so
  // that the next start works.
  SoundPlayer::StopLoopFX("Hum");
  SoundPlayer::PlayLoopFX("Hum");
  EXPECT_EQ(SoundObjects().size(), 1u);
  ExpectNoErrors();
}

TEST_F(SoundSystemTest, PlayCoroSoundFXCompletesOnceTheClipHasEnded) {
  MakeSystem({{"Win", 1.0f, {Clip("WinA", 0.5f)}}});
  int completions = 0;
  SoundPlayer::PlayCoroSoundFX("Win", [&] { ++completions; });
  RunFor(0.5f - 2 * kFrame);
  EXPECT_EQ(completions, 0);
  // From two frames before the end to one frame after it: the completion has to fall into these
  // three frames.
  RunFor(3 * kFrame);
  EXPECT_EQ(completions, 1);
  RunFor(1.0f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
