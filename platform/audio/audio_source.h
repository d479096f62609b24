#pragma once
// AudioSource: a component that plays one clip at a time.
//
// A source is stopped, playing or paused. Playing advances its position with the game's scaled clock
// (a time scale of 0 holds it) at `Pitch()` times real speed; at the clip's end a looping source
// starts over and any other stops. Muting silences a source without stopping it. Disabling or
// destroying a source stops it. The AudioSystem of the world runs the sources and reports them to the
// audio back end.

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace Engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  const AudioClipPtr& Clip() const { return _clip; }
  /// Setting another clip stops the source.
  void SetClip(AudioClipPtr clip);
  /// 0 to 1 (clamped).
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  /// Speed factor, 0 to 3 (clamped).
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool Mute() const { return _mute; }
  void SetMute(bool mute) { _mute = mute; }
  /// When set, the source starts its clip each time it becomes enabled on an active object.
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  /// Starts the clip from its beginning (again, if it was playing or paused). Does nothing without a
  /// clip; warns and does nothing on a disabled source.
  void Play();
  /// Stops and rewinds.
  void Stop();
  /// Holds a playing source where it is.
  void Pause();
  /// Continues a paused source.
  void UnPause();
  /// Playing and not paused.
  bool IsPlaying() const { return _state == State::Playing; }
  bool IsPaused() const { return _state == State::Paused; }
  /// Seconds into the clip; 0 when stopped.
  float Time() const { return static_cast<float>(_time); }
  /// Moves a playing or paused source to `seconds` (clamped to the clip); a stopped one ignores it.
  void SetTime(float seconds);

  /// The current voice (0 when stopped) and how the back end sees it.
  VoiceId Voice() const { return _voice; }
  AudioVoice Describe() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  AudioSystem& System();
  void StartVoice(double at);
  /// Advances a playing source by `seconds` of scaled time; true when it reached its end and stopped.
  bool Advance(double seconds);

  AudioClipPtr _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = false;
  State _state = State::Stopped;
  double _time = 0.0;
  VoiceId _voice = 0;
  std::int64_t _startFrame = -1;   // the frame the voice started in: it advances from the next one
  AudioSystem* _system = nullptr;  // the world's; systems outlive every object
};

}  // namespace Engine
