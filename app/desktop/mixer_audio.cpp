/*
 * Keeps a map from engine voices to mixer channels and brings the channels into line with each
 * submitted frame. A channel is free when it is neither bound to a live voice nor playing out a
 * finished one; Start claims it and Submit gives it back. Each binding remembers what the mixer
 * was last told, so Follow sends changes alone.
 */
#include "app/desktop/mixer_audio.h"

#include <algorithm>

namespace App {

namespace {
constexpr int kInitialChannels = 16;
/// A voice reported this close to its clip's start (it began in the last frame or so) plays from
/// the start: the attack of a short sound matters more than a frame's drift.
constexpr float kJustStarted = 0.05f;
}  // namespace

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<AudioChannels> channels)
    : _channels(std::move(channels)) {
  _channels->Grow(kInitialChannels);
}

MixerAudioBackend::~MixerAudioBackend() = default;

int MixerAudioBackend::ChannelOf(Engine::VoiceId voice) const {
  auto it = _voices.find(voice);
  return it == _voices.end() ? -1 : it->second.channel;
}

int MixerAudioBackend::FreeChannel() {
  const int count = _channels->Count();
  _busy.resize(static_cast<std::size_t>(count), false);
  _draining.resize(static_cast<std::size_t>(count), false);
  for (int c = 0; c < count; ++c) {
    auto i = static_cast<std::size_t>(c);
    // Draining ends here, when a search for a channel finds that the mixer has gone quiet on it.
    if (_draining[i] && !_channels->IsPlaying(c)) _draining[i] = false;
    if (!_busy[i] && !_draining[i]) return c;
  }
  // With 16 channels all taken this asks for 32 and returns 16, the first new one; if the count
  // did not rise, the voice gets no channel.
  _channels->Grow(std::max(kInitialChannels, count * 2));
  _busy.resize(static_cast<std::size_t>(_channels->Count()), false);
  _draining.resize(static_cast<std::size_t>(_channels->Count()), false);
  return _channels->Count() > count ? count : -1;
}

void MixerAudioBackend::Start(const Engine::AudioVoice& voice) {
  if (!voice.clip) return;
  int channel = FreeChannel();
  if (channel < 0) return;
  float offset = voice.time < kJustStarted ? 0.0f : voice.time;
  // Play's loop repeats the whole clip, so a looping voice joined at 2 s plays its rest unlooped
  // and Follow restarts it from 0.
  bool loopNow = voice.loop && offset == 0.0f;
  float volume = voice.EffectiveVolume();
  _channels->SetVolume(channel, volume);
  // On failure nothing is bound: the channel stays free and Follow skips the voice.
  if (!_channels->Play(channel, voice.clip, offset, loopNow)) return;
  if (voice.paused) _channels->SetPaused(channel, true);
  _busy[static_cast<std::size_t>(channel)] = true;
  _voices[voice.id] = Bound{channel, volume, voice.paused, loopNow};
}

void MixerAudioBackend::Follow(const Engine::AudioVoice& voice) {
  auto it = _voices.find(voice.id);
  if (it == _voices.end()) return;
  Bound& bound = it->second;
  float volume = voice.EffectiveVolume();
  if (volume != bound.volume) {
    _channels->SetVolume(bound.channel, volume);
    bound.volume = volume;
  }
  if (voice.paused != bound.paused) {
    _channels->SetPaused(bound.channel, voice.paused);
    bound.paused = voice.paused;
  }
  // The rest of a clip started part-way is over (or looping was switched on): loop it whole.
  if (voice.loop && !bound.looping && !bound.paused && !_channels->IsPlaying(bound.channel)) {
    if (_channels->Play(bound.channel, voice.clip, 0.0f, true)) bound.looping = true;
  }
}

void MixerAudioBackend::Submit(const Engine::AudioFrame& frame) {
  // Ends come first so that halted channels can serve the voices started in this same frame.
  for (const Engine::AudioVoiceEnd& end : frame.ended) {
    auto it = _voices.find(end.id);
    if (it == _voices.end()) continue;
    auto channel = static_cast<std::size_t>(it->second.channel);
    // A channel the mixer loops would never run out by itself, so it is halted even when the voice
    // finished.
    if (end.finished && !it->second.looping) {
      _draining[channel] = true;
    } else {
      _channels->Halt(it->second.channel);
    }
    _busy[channel] = false;
    _voices.erase(it);
  }
  for (const Engine::AudioVoice& voice : frame.started)
    if (!_voices.contains(voice.id)) Start(voice);
  for (const Engine::AudioVoice& voice : frame.voices) Follow(voice);
  _channels->EndFrame();
}

void MixerAudioBackend::Shutdown() {
  for (int c = 0; c < _channels->Count(); ++c) _channels->Halt(c);
  _voices.clear();
  std::fill(_busy.begin(), _busy.end(), false);
  std::fill(_draining.begin(), _draining.end(), false);
  _channels->EndFrame();
}

}  // namespace App
