/*
 * Checks how the mixer back end turns the engine's voices into channel commands. Each submitted
 * frame lists the voices that ended, those that started and those now sounding, and the fake
 * channels log the calls this causes. State carries over between frames, so the order of the
 * submissions in a test matters. The last test drives the same back end from an audio source in a
 * world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/desktop/mixer_audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::AudioFrame;
using Engine::AudioVoice;

/// Channels that record what the back end does; a channel plays until the test ends it.
class FakeChannels final : public App::AudioChannels {
 public:
  // Lives outside FakeChannels because the back end takes ownership of the channels, while the
  // tests still have to read the log and end a channel's sound.
  struct State {
    int count = 0;
    std::vector<std::string> log;
    std::vector<bool> playing;
  };
  explicit FakeChannels(State& state) : _s(state) {}
  int Count() const override { return _s.count; }
  void Grow(int count) override {
    // The count never shrinks, and resize leaves the state of the channels already playing
    // untouched.
    _s.count = std::max(_s.count, count);
    _s.playing.resize(static_cast<std::size_t>(_s.count), false);
    _s.log.push_back("grow " + std::to_string(count));
  }
  bool Play(int channel, const Engine::AudioClipPtr& clip, float offset, bool loop) override {
    _s.playing[static_cast<std::size_t>(channel)] = true;
    _s.log.push_back(fmt::format("play {} {} {:.2f}{}", channel, clip->Name(), offset, loop ? " loop" : ""));
    return true;
  }
  void Halt(int channel) override {
    _s.playing[static_cast<std::size_t>(channel)] = false;
    _s.log.push_back("halt " + std::to_string(channel));
  }
  void SetVolume(int channel, float volume) override {
    _s.log.push_back(fmt::format("volume {} {:.2f}", channel, volume));
  }
  void SetPaused(int channel, bool paused) override {
    _s.log.push_back(std::string(paused ? "pause " : "resume ") + std::to_string(channel));
  }
  bool IsPlaying(int channel) const override { return _s.playing[static_cast<std::size_t>(channel)]; }

 private:
  State& _s;
};

class MixerAudioTest : public ::testing::Test {
 protected:
  // Whatever the back end does to the channels while it is built is dropped from the log. The
  // state is declared before the back end, so it exists by the time the channels refer to it.
  MixerAudioTest() : backend(std::make_unique<FakeChannels>(state)) { state.log.clear(); }

  AudioVoice Voice(Engine::VoiceId id, float time = 0.0f, bool loop = false) {
    AudioVoice v;
    v.id = id;
    v.clip = clip;
    v.time = time;
    v.loop = loop;
    return v;
  }
  /// Submits a frame; returns what the back end did.
  std::vector<std::string> Submit(std::vector<Engine::AudioVoiceEnd> ended, std::vector<AudioVoice> started,
                                  std::vector<AudioVoice> voices) {
    // Cleared first, so that the result holds the calls of this frame alone.
    state.log.clear();
    AudioFrame frame;
    frame.ended = std::move(ended);
    frame.started = std::move(started);
    frame.voices = std::move(voices);
    backend.Submit(frame);
    return state.log;
  }

  FakeChannels::State state;
  // 8000 samples at 8000 Hz make one second, so the offsets used below lie within the clip.
  Engine::AudioClipPtr clip = Engine::AudioClip::Create("beep", 8000, 1, std::vector<float>(8000, 0.1f));
  App::MixerAudioBackend backend;
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(MixerAudioTest, EachVoiceGetsAChannelAndFollowsTheEngine) {
  // The second voice is already 0.03 s in, yet is expected to play from 0.00. The volume is set
  // before the channel plays, so that no sound starts at the channel's previous level.
  AudioVoice a = Voice(1), b = Voice(2, 0.03f);
  EXPECT_THAT(Submit({}, {a, b}, {a, b}),
              ElementsAre("volume 0 1.00", "play 0 beep 0.00", "volume 1 1.00", "play 1 beep 0.00"))
      << "a voice that began a moment ago plays from its start";
  EXPECT_THAT(Submit({}, {}, {a, b}), IsEmpty()) << "nothing changed, nothing to do";

  a.volume = 0.5f;
  b.mute = true;
  a.paused = true;
  // Only differences are sent: a muted voice gets volume 0, and each channel hears only of what
  // changed for it.
  EXPECT_THAT(Submit({}, {}, {a, b}), ElementsAre("volume 0 0.50", "pause 0", "volume 1 0.00"));
  a.paused = false;
  EXPECT_THAT(Submit({}, {}, {a, b}), ElementsAre("resume 0"));
}

TEST_F(MixerAudioTest, StoppedVoicesHaltAndFinishedOnesPlayOut) {
  AudioVoice a = Voice(1), b = Voice(2);
  Submit({}, {a, b}, {a, b});
  // The flag tells the two endings apart: false is a voice that was stopped, which is halted at
  // once, and true is one that reached its end.
  EXPECT_THAT(Submit({{1, false}}, {}, {b}), ElementsAre("halt 0"));
  AudioVoice c = Voice(3);
  EXPECT_THAT(Submit({}, {c}, {b, c}), ElementsAre("volume 0 1.00", "play 0 beep 0.00"))
      << "a halted channel is free at once";

  EXPECT_THAT(Submit({{2, true}}, {}, {c}), IsEmpty()) << "a finished voice's last moments are not cut";
  // Channel 0 belongs to the third voice and channel 1 is still sounding, so the fourth voice gets
  // channel 2.
  AudioVoice d = Voice(4);
  EXPECT_THAT(Submit({}, {d}, {c, d}), ElementsAre("volume 2 1.00", "play 2 beep 0.00"))
      << "channel 1 still plays out";
  // Stands for the clip running out on the channel; the back end can then hand it out again.
  state.playing[1] = false;
  AudioVoice e = Voice(5);
  EXPECT_THAT(Submit({}, {e}, {c, d, e}), ElementsAre("volume 1 1.00", "play 1 beep 0.00"))
      << "and is free once quiet";
}

TEST_F(MixerAudioTest, LoopsAndChannelGrowth) {
  AudioVoice loop = Voice(1, 0.0f, true);
  Submit({}, {loop}, {loop});
  EXPECT_THAT(Submit({{1, true}}, {}, {}), ElementsAre("halt 0"))
      << "the mixer would repeat a looping clip forever";

  AudioVoice late = Voice(2, 0.4f, true);
  // Started without looping, since repeating from 0.40 would lose the start of the clip in each
  // round.
  EXPECT_THAT(Submit({}, {late}, {late}), ElementsAre("volume 0 1.00", "play 0 beep 0.40"))
      << "a loop started part-way plays the rest of its clip first";
  state.playing[0] = false;
  EXPECT_THAT(Submit({}, {}, {late}), ElementsAre("play 0 beep 0.00 loop")) << "then loops it whole";

  std::vector<AudioVoice> many;
  // Sixteen voices, ids 10 to 25. The loop still plays on channel 0, so the first fifteen take
  // channels 1 to 15 and the last needs channel 16, beyond the first sixteen.
  for (Engine::VoiceId id = 10; id < 26; ++id) many.push_back(Voice(id));
  auto log = Submit({}, many, many);
  EXPECT_THAT(log, testing::Contains("grow 32"));
  EXPECT_EQ(backend.ChannelOf(25), 16) << "the sixteenth new voice goes to a new channel";
}

class MixerAudioWorldTest : public Testing::EngineTest {
 protected:
  FakeChannels::State state;  // outlives the world, which ends in TearDown
};

TEST_F(MixerAudioWorldTest, PlaysTheSourcesOfTheWorld) {
  world().System<Engine::AudioSystem>().SetBackend(
      std::make_shared<App::MixerAudioBackend>(std::make_unique<FakeChannels>(state)));
  auto& source = world().CreateObject("Music").AddComponent<Engine::AudioSource>();
  source.SetClip(Engine::AudioClip::Create("tune", 8000, 1, std::vector<float>(80000, 0.1f)));
  // Leaves Play() below as the only thing that can start the source, after the log has been
  // cleared.
  source.SetPlayOnAwake(false);
  RunFrames(1);
  state.log.clear();
  source.Play();
  // The source's changes are looked for in the log only after a frame has run, as the audio system
  // submits them then.
  RunFrames(1);
  EXPECT_THAT(state.log, testing::Contains("play 0 tune 0.00"));
  state.log.clear();
  source.Stop();
  RunFrames(1);
  EXPECT_THAT(state.log, testing::Contains("halt 0"));
}

}  // namespace
