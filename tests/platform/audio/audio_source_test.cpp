/*
 * Plays AudioSource components in a test world and checks what the audio system reports to a
 * backend that stores each frame it is given. The fixture installs that backend in its
 * constructor, so a test only has to make a source, change it and let simulated time pass.
 * Expectations then compare the source's own state with the started, ended and live voices in the
 * stored frames. Voice changes are read from the recording after a frame has run, or after
 * TearDown, which submits one more frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::AudioSource;
using Testing::kFrame;

/// Keeps every frame the audio system reports.
class RecordingBackend final : public Engine::AudioBackend {
 public:
  // Stores a copy, so the recording can be read long after the system has moved on to later
  // frames.
  void Submit(const Engine::AudioFrame& frame) override { frames.push_back(frame); }
  void Shutdown() override { shutDown = true; }

  // Joins the starts of the stored frames, oldest first, so the last element is the latest start
  // and a second report of one voice would show up in the size.
  std::vector<Engine::AudioVoice> Started() const {
    std::vector<Engine::AudioVoice> all;
    for (const auto& f : frames) all.insert(all.end(), f.started.begin(), f.started.end());
    return all;
  }
  std::vector<Engine::AudioVoiceEnd> Ended() const {
    std::vector<Engine::AudioVoiceEnd> all;
    for (const auto& f : frames) all.insert(all.end(), f.ended.begin(), f.ended.end());
    return all;
  }
  // Needs at least one stored frame, since back() on an empty vector is undefined; run a frame
  // before calling this, also after clearing the recording.
  const std::vector<Engine::AudioVoice>& Live() const { return frames.back().voices; }

  std::vector<Engine::AudioFrame> frames;
  bool shutDown = false;
};

/// `seconds` of a steady tone at 1000 frames per second: cheap, and its length is exact.
Engine::AudioClipPtr Clip(float seconds, const char* name = "Tone") {
  // Clip(0.5f) gets 500 samples of value 0.5. The cast truncates, so a part of a millisecond is
  // dropped from the length.
  return Engine::AudioClip::Create(name, 1000, 1,
                                   std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f));
}

class AudioSourceTest : public Testing::EngineTest {
 protected:
  // The base class and the member initialisers run before this body, so both the world and the
  // backend exist by now.
  AudioSourceTest() { world().System<Engine::AudioSystem>().SetBackend(backend); }

  AudioSource& MakeSource(float seconds = 0.5f) {
    auto& source = world().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(Clip(seconds));
    return source;
  }

  // Shared with the audio system, so the recording outlives a backend swap and the end of the
  // world, and can still be inspected after both.
  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
};

TEST_F(AudioSourceTest, PlayingLastsTheClipLengthInScaledTimeAtItsPitch) {
  const struct {
    const char* name;
    float pitch;
    float timeScale;
    // Clip length divided by pitch times time scale: 0.5 / (2 * 1) = 0.25 at double pitch, 0.5 /
    // (1 * 0.5) = 1 at half time scale.
    float realSeconds;  // until the source stops
  } cases[] = {
      {"plain", 1.0f, 1.0f, 0.5f},
      {"double pitch", 2.0f, 1.0f, 0.25f},
      {"half time scale", 1.0f, 0.5f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is shared by the cases, so the scale stays set until the next case replaces it.
    world().Clocks().SetTimeScale(c.timeScale);
    AudioSource& source = MakeSource(0.5f);
    source.SetPitch(c.pitch);
    source.Play();
    const Engine::VoiceId voice = source.Voice();
    EXPECT_TRUE(source.IsPlaying());
    // Stops two frames before the expected end; the three frames run further down then pass it by
    // one, so rounding in the frame count can't decide the result.
    RunFor(c.realSeconds - 2 * kFrame);
    EXPECT_TRUE(source.IsPlaying());
    // Time() counts seconds of the clip, not real ones: at double pitch it stands at (0.25 - 2 *
    // kFrame) * 2 here.
    EXPECT_NEAR(source.Time(), (c.realSeconds - 2 * kFrame) * c.pitch * c.timeScale, 1e-3);
    RunFor(3 * kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    auto ended = backend->Ended();
    ASSERT_FALSE(ended.empty());
    // The recording keeps the ends of earlier cases too, so the last one belongs to this case.
    EXPECT_EQ(ended.back().id, voice);
    EXPECT_TRUE(ended.back().finished);
  }
}

TEST_F(AudioSourceTest, ALoopingSourceStartsOverInTheSameVoice) {
  AudioSource& source = MakeSource(0.5f);
  source.SetLoop(true);
  source.Play();
  RunFor(1.25f);
  EXPECT_TRUE(source.IsPlaying());
  // 1.25 seconds make two full passes of the 0.5 second clip and leave 0.25 of the third. Neither
  // wrap may report an end or a second start.
  EXPECT_NEAR(source.Time(), 0.25f, 1e-3);
  EXPECT_EQ(backend->Started().size(), 1u);
  EXPECT_TRUE(backend->Ended().empty());
  ASSERT_EQ(backend->Live().size(), 1u);
  EXPECT_TRUE(backend->Live()[0].loop);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionStopRewindsAndSilencesAtOnce) {
  AudioSource& source = MakeSource(1.0f);
  source.Play();
  RunFor(0.2f);
  source.Pause();
  RunFor(0.5f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  // The 0.5 seconds spent paused do not count, and the voice stays in the live list, marked as
  // paused, instead of ending.
  EXPECT_NEAR(source.Time(), 0.2f, 1e-3);
  ASSERT_EQ(backend->Live().size(), 1u);
  EXPECT_TRUE(backend->Live()[0].paused);
  source.UnPause();
  RunFor(0.2f);
  EXPECT_NEAR(source.Time(), 0.4f, 1e-3);
  const Engine::VoiceId voice = source.Voice();
  source.Stop();
  // The rewind shows on the source at once, while the backend learns of the stop with the next
  // frame.
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  RunFrames(1);
  ASSERT_EQ(backend->Ended().size(), 1u);
  EXPECT_EQ(backend->Ended()[0].id, voice);
  // Tells a voice that was cut off from one that ran out of samples. The single end also shows
  // that pausing and resuming kept the voice.
  EXPECT_FALSE(backend->Ended()[0].finished);
  EXPECT_TRUE(backend->Live().empty());
}

TEST_F(AudioSourceTest, PlayAgainOrASeekRestartsAsANewVoice) {
  AudioSource& source = MakeSource(1.0f);
  source.Play();
  RunFor(0.3f);
  const Engine::VoiceId first = source.Voice();
  source.Play();
  RunFrames(1);
  EXPECT_NE(source.Voice(), first);
  // The new voice begins at 0 and has advanced by the one frame that ran, not from the old 0.3.
  EXPECT_NEAR(source.Time(), kFrame, 1e-4);
  ASSERT_EQ(backend->frames.back().ended.size(), 1u);
  EXPECT_EQ(backend->frames.back().ended[0].id, first);
  ASSERT_EQ(backend->frames.back().started.size(), 1u);
  EXPECT_EQ(backend->frames.back().started[0].id, source.Voice());

  source.SetTime(0.6f);
  RunFrames(1);
  ASSERT_EQ(backend->frames.back().started.size(), 1u);
  // A frame is submitted after its time step, so a seek to 0.6 is first reported one frame further
  // on.
  EXPECT_NEAR(backend->frames.back().started[0].time, 0.6f + kFrame, 1e-4);
  EXPECT_FALSE(backend->frames.back().ended[0].finished);
}

TEST_F(AudioSourceTest, AMutedSourceKeepsPlayingSilently) {
  AudioSource& source = MakeSource(0.5f);
  source.SetVolume(0.7f);
  source.SetMute(true);
  source.Play();
  RunFor(0.3f);
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_EQ(backend->Live().size(), 1u);
  // Muting leaves the set volume alone and only brings the effective one to 0, so unmuting
  // restores 0.7.
  EXPECT_FLOAT_EQ(backend->Live()[0].volume, 0.7f);
  EXPECT_FLOAT_EQ(backend->Live()[0].EffectiveVolume(), 0.0f);
  source.SetMute(false);
  RunFrames(1);
  EXPECT_FLOAT_EQ(backend->Live()[0].EffectiveVolume(), 0.7f);
  RunFor(0.3f);
  // Some 0.6 seconds have passed in all, more than the 0.5 of the clip, so the muted time counted
  // as playing.
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingOrDisablingASourceStopsIt) {
  const struct {
    const char* name;
    void (*end)(Engine::World&, AudioSource&);
  } cases[] = {
      {"object destroyed", [](Engine::World& w, AudioSource& s) { w.Destroy(s.gameObject()); }},
      {"object deactivated", [](Engine::World&, AudioSource& s) { s.gameObject().SetActive(false); }},
      {"component disabled", [](Engine::World&, AudioSource& s) { s.SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes the single end expected below belong to this case alone. Live() can't be called again
    // until a frame has run.
    backend->frames.clear();
    AudioSource& source = MakeSource(5.0f);
    source.Play();
    // Copied now because the first case destroys the source, which must not be touched after that.
    const Engine::VoiceId voice = source.Voice();
    RunFrames(2);
    c.end(world(), source);
    RunFrames(1);
    ASSERT_EQ(backend->Ended().size(), 1u);
    EXPECT_EQ(backend->Ended()[0].id, voice);
    EXPECT_FALSE(backend->Ended()[0].finished);
    EXPECT_TRUE(backend->Live().empty());
    EXPECT_TRUE(world().System<Engine::AudioSystem>().Voices().empty());
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndADisabledSourceRefusesToPlay) {
  auto& object = world().CreateObject("Speaker");
  object.SetActive(false);
  auto& source = object.AddComponent<AudioSource>();
  source.SetClip(Clip(1.0f));
  source.SetPlayOnAwake(true);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "disabled"));
  // The refused Play() leaves nothing behind; it is the play-on-awake setting that starts the
  // source when its object becomes active.
  object.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ANewBackendHearsEveryLiveVoiceAndTheOldOneIsShutDown) {
  AudioSource& source = MakeSource(1.0f);
  source.Play();
  RunFrames(3);
  auto next = std::make_shared<RecordingBackend>();
  world().System<Engine::AudioSystem>().SetBackend(next);
  EXPECT_TRUE(backend->shutDown);
  RunFrames(1);
  ASSERT_EQ(next->Started().size(), 1u);
  EXPECT_EQ(next->Started()[0].id, source.Voice());
  EXPECT_EQ(next->Started()[0].clip, source.Clip());
  // The new backend hears the voice as a start, with its old id and at its current position: three
  // frames before the swap and one after.
  EXPECT_NEAR(next->Started()[0].time, 4 * kFrame, 1e-4);
}

TEST_F(AudioSourceTest, TheWorldsEndEndsEveryVoice) {
  MakeSource(5.0f).Play();
  RunFrames(1);
  const std::size_t before = backend->frames.size();
  // The test framework calls TearDown again after the body, so the fixture has to bear a second
  // call.
  TearDown();
  ASSERT_EQ(backend->frames.size(), before + 1);
  EXPECT_EQ(backend->frames.back().ended.size(), 1u);
  EXPECT_TRUE(backend->frames.back().voices.empty());
  EXPECT_TRUE(backend->shutDown);
}

}  // namespace
