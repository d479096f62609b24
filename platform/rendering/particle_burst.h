#pragma once
// ParticleBurst: a one-shot spray of particles (explosions, hits, sparkles).
//
// The engine keeps the effect's data and its clock; the front-end animates the particles from it.
// At StartDelay() after Play() all Count() particles leave the object's position at once, particle i
// along Direction(i) at Speed() units per second, pulled down by Gravity(), shrinking from Size() to 0
// and fading from StartColor() to EndColor() over Lifetime(). The effect is over after Duration(), and
// then its StopAction() runs: nothing, deactivate the object, or destroy it (an effect object that
// cleans itself up).

#include "platform/core/enum_names.h"
#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/scene/component.h"

namespace Engine {

QUILLON_ENUM(ParticleStopAction, None, Disable, Destroy);

class ParticleBurst : public Component {
 public:
  int Count() const { return _count; }
  /// Throws for a negative count.
  void SetCount(int count);
  Color StartColor() const { return _startColor; }
  void SetStartColor(Color color) { _startColor = color; }
  Color EndColor() const { return _endColor; }
  void SetEndColor(Color color) { _endColor = color; }
  /// Sets both colours, the end one fully transparent.
  void SetColor(Color color) {
    _startColor = color;
    _endColor = color.WithAlpha(0.0f);
  }
  /// Seconds each particle lives. Throws for a negative value.
  float Lifetime() const { return _lifetime; }
  void SetLifetime(float seconds);
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  /// Diameter of a particle at birth, in world units.
  float Size() const { return _size; }
  void SetSize(float size) { _size = size; }
  /// Downward acceleration in units per second squared.
  float Gravity() const { return _gravity; }
  void SetGravity(float gravity) { _gravity = gravity; }
  /// Seconds between Play() and the burst. Throws for a negative value.
  float StartDelay() const { return _startDelay; }
  void SetStartDelay(float seconds);
  /// Whether the effect plays each time it becomes enabled (true by default).
  bool PlayOnEnable() const { return _playOnEnable; }
  void SetPlayOnEnable(bool play) { _playOnEnable = play; }
  /// Whether the effect runs on real time rather than scaled game time.
  bool UseUnscaledTime() const { return _useUnscaledTime; }
  void SetUseUnscaledTime(bool unscaled) { _useUnscaledTime = unscaled; }
  ParticleStopAction StopAction() const { return _stopAction; }
  void SetStopAction(ParticleStopAction action) { _stopAction = action; }

  /// Seconds from Play() to the end of the effect: StartDelay() + Lifetime().
  float Duration() const { return _startDelay + _lifetime; }

  /// Starts the effect over from its beginning.
  void Play();
  /// Ends the effect now, without its stop action.
  void Stop();
  bool IsPlaying() const { return _playing; }
  /// Seconds since the last Play() on the effect's clock (0 when it never played).
  float Time() const;

  /// The unit direction of particle `index`: the particles spread evenly over the sphere, the same
  /// way on every run.
  Vector3 Direction(int index) const;

 protected:
  /// Joins the world's RendererRegistry and plays when PlayOnEnable(); an override must call this.
  void OnEnabled() override;
  /// Leaves the registry and stops; an override must call this.
  void OnDisabled() override;

 private:
  friend class RendererRegistry;

  Routine RunToEnd();
  double Now() const;

  int _count = 20;
  Color _startColor = Color::White();
  Color _endColor = Color::White().WithAlpha(0.0f);
  float _lifetime = 1.0f;
  float _speed = 5.0f;
  float _size = 0.2f;
  float _gravity = 0.0f;
  float _startDelay = 0.0f;
  bool _playOnEnable = true;
  bool _useUnscaledTime = false;
  ParticleStopAction _stopAction = ParticleStopAction::None;

  bool _playing = false;
  bool _hasPlayed = false;
  double _startTime = 0.0;
  RoutineHandle _routine;
  RenderSlot _renderSlot;  // in the world's RendererRegistry while enabled
};

}  // namespace Engine
