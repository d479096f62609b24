#pragma once
// Tween: a value animated from where it is to an end value over a duration, and the handle to it.
//
//   Engine::DoFade(group, 1.0f, 0.2f).SetEase(Engine::Ease::OutQuad).OnComplete([] { ... });
//
// Life of a tween (driven by the Tweens system of its world):
//   - made in one frame, it advances from the next frame on, by that frame's scaled time (default),
//     real time, or fixed physics steps (SetUpdate);
//   - it waits out its delay, then reads its start value and plays: each loop runs from 0 to 1 of
//     its duration through its ease (OutQuad unless set, see Tweens::SetDefaultEase; sequences are
//     linear); Restart loops start over, Yoyo loops run back, Incremental loops go on from where
//     the last one ended; -1 loops play for ever;
//   - at the end it sets the end value, runs OnComplete once, then OnKill, and is gone.
// Kill() stops it where it stands (no OnComplete; OnKill runs); Kill(true) and Complete() jump to
// the end first and run OnComplete. A tween whose target (a component, object or transform) has been
// destroyed stops silently: no callbacks, and its setter is never called again.
// Handles are weak: copying one refers to the same tween, and a handle outlives its tween safely.
// Setters on a handle of a finished tween do nothing. Callbacks run guarded: what they throw is logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/enum_names.h"
#include "platform/scene/ref.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace Engine {

class Transform;

QUILLON_ENUM(LoopType, Restart, Yoyo, Incremental);
QUILLON_ENUM(TweenUpdate, Scaled, RealTime, Physics);

/// What a tween animates, for Kill(target) and for stopping when it is destroyed. Components, game
/// objects (anything that is an Engine::Object) and transforms are followed; any other pointer is an
/// identity only and is never checked.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(const Object& object) : TweenTarget(&object) {}
  TweenTarget(const Object* object);
  TweenTarget(const Transform& transform) : TweenTarget(&transform) {}
  TweenTarget(const Transform* transform);
  /// An identity that is not followed.
  TweenTarget(const void* identity) : _identity(identity) {}

  const void* Identity() const { return _identity; }
  /// False once a followed target has been destroyed.
  bool Alive() const { return !_tracked || LiveTable::IsAlive(_live); }
  friend bool operator==(const TweenTarget& a, const TweenTarget& b) { return a._identity == b._identity; }

 private:
  const void* _identity = nullptr;
  LiveId _live{};
  bool _tracked = false;
};

namespace Detail {

/// The state of one tween; owned by the Tweens system (or by the sequence it is in).
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  /// Reads the start values; called once, when the delay is over.
  virtual void Begin() {}
  /// Sets the animated value for the eased share `share` of loop `loop` (0 based; Incremental loops
  /// add `loop` whole changes, the other loop types ignore it).
  virtual void Apply(float share, int loop) = 0;
  /// The number of whole changes loop `loop` adds: `loop` for Incremental loops, else 0.
  int Increment(int loop) const { return loopType == LoopType::Incremental ? loop : 0; }

  /// Advances by `dt` seconds; true when the tween reached its end in this call.
  bool Advance(double dt);
  /// Moves to `position` seconds after its delay (all loops), applying the value.
  /// True when that is the end.
  bool GoTo(double position);
  /// Length of all loops after the delay; infinite for endless loops.
  double TotalDuration() const;
  float EasedShare(float t) const;
  /// Runs the completion (OnComplete then OnKill) and marks it finished.
  void Finish();
  /// Marks it killed and runs OnKill.
  void KillNow();
  bool Finished() const { return killed; }

  TweenTarget target;
  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;
  TweenUpdate update = TweenUpdate::Scaled;
  bool relative = false;
  std::function<void()> onComplete;
  std::function<void()> onStepComplete;
  std::function<void()> onUpdate;
  std::function<void()> onKill;

  double delayElapsed = 0.0;
  double elapsed = 0.0;
  int loopsDone = 0;
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool nested = false;  // played by a sequence
  std::int64_t createdFrame = 0;
};

/// Calls `f` for the engine: what it throws is logged.
void GuardCallback(const char* where, const std::function<void()>& f);

}  // namespace Detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(core) {}

  /// The tween still exists: not completed, killed, or stopped by its target's end.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Seconds of one loop.
  float Duration() const;
  /// Seconds played after the delay, over all loops.
  float Elapsed() const;
  /// Loops finished so far.
  int CompletedLoops() const;

  Tween& SetEase(Ease ease);
  /// A custom ease: the curve's value at the share of time (0 to 1) is the share of the way.
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  /// `loops` plays (-1: for ever). Throws std::invalid_argument for 0 or below -1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(TweenUpdate update);
  /// The end value is taken as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// Makes `target` the tween's target: what Kill(target) finds and whose end stops it.
  Tween& SetTarget(TweenTarget target);
  Tween& OnComplete(std::function<void()> callback);
  /// After each loop, the last included.
  Tween& OnStepComplete(std::function<void()> callback);
  /// After every update that applied a value.
  Tween& OnUpdate(std::function<void()> callback);
  /// When it ends in any way but its target's destruction.
  Tween& OnKill(std::function<void()> callback);

  void Pause();
  void Play();
  /// Stops it; with `complete` it first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  /// Jumps to the end and runs OnComplete (endless loops end at the end of their current loop).
  void Complete() { Kill(true); }

  /// Whether both handles refer to the same tween.
  friend bool operator==(const Tween& a, const Tween& b) {
    return !a._core.owner_before(b._core) && !b._core.owner_before(a._core);
  }

 protected:
  friend class Sequence;
  std::weak_ptr<Detail::TweenCore> _core;
};

/// Ends `core` as Kill(complete) does.
void KillTween(Detail::TweenCore& core, bool complete);

}  // namespace Engine
