/*
 * Keeps the play state, position and voice id of one sound and moves the position through its
 * clip. Play and SetTime both go through StartVoice, which takes a fresh voice id from the
 * AudioSystem. Stop clears that id, and the system drops a source whose id is 0 at its next
 * report. Until then the system calls Advance in each frame and reads Describe for what it
 * reports.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {
float ClampOrZero(float value, float low, float high) {
  // std::clamp hands NaN back unchanged, since comparisons with NaN are false, so it is caught
  // first.
  return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}
}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = ClampOrZero(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  _pitch = ClampOrZero(pitch, 0.0f, 3.0f);
}

AudioSystem& AudioSource::System() {
  if (_system == nullptr) _system = &world().System<AudioSystem>();
  return *_system;
}

void AudioSource::Play() {
  if (!_clip) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource.Play: the source on \"{}\" is disabled; it does not play", gameObject().Name());
    return;
  }
  _state = State::Playing;
  StartVoice(0.0);
}

void AudioSource::StartVoice(double at) {
  _time = at;
  // A seek takes a new id too, so the back end hears the old voice end and another start; _state
  // is untouched, so a paused source stays paused.
  _voice = System().Start(*this);
  _startFrame = world().Clocks().FrameCount();
}

void AudioSource::Stop() {
  _state = State::Stopped;
  _time = 0.0;
  _voice = 0;
}

void AudioSource::Pause() {
  if (_state == State::Playing) _state = State::Paused;
}

void AudioSource::UnPause() {
  if (_state == State::Paused) _state = State::Playing;
}

void AudioSource::SetTime(float seconds) {
  if (_state == State::Stopped || !_clip) return;
  StartVoice(ClampOrZero(seconds, 0.0f, _clip->Length()));
}

AudioVoice AudioSource::Describe() const {
  AudioVoice voice;
  voice.id = _voice;
  voice.clip = _clip;
  voice.volume = _volume;
  voice.pitch = _pitch;
  voice.loop = _loop;
  voice.mute = _mute;
  voice.paused = _state == State::Paused;
  voice.time = static_cast<float>(_time);
  return voice;
}

bool AudioSource::Advance(double seconds) {
  if (_state != State::Playing || !_clip || world().Clocks().FrameCount() == _startFrame) return false;
  const double length = _clip->Length();
  _time += seconds * _pitch;
  if (_time < length) return false;
  if (_loop) {
    // The remainder keeps the overshoot: in a 2-second clip, 2.1 becomes 0.1, not 0. A clip of
    // length 0 would make fmod return NaN.
    _time = length > 0.0 ? std::fmod(_time, length) : 0.0;
    return false;
  }
  // Must come before Stop, which resets _voice to 0.
  System().Finished(_voice);
  Stop();
  return true;
}

void AudioSource::OnEnabled() {
  if (_playOnAwake) Play();
}

void AudioSource::OnDisabled() {
  Stop();
}

void AudioSource::OnDestroyed() {
  Stop();
}

}  // namespace Engine
