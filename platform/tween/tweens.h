#pragma once
// Tweens: the engine system that owns and plays a world's tweens (see tween.h for their life).
//
// It advances scaled and real-time tweens after the frame's per-frame calls (Update), and physics
// tweens on every fixed step (Simulate), each in the order they were made. Tweens made while it
// plays (in a completion callback, say) start advancing in the next frame.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/scene/engine_system.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace Engine {

class World;

namespace Detail {

template <class T>
T Interpolate(const T& from, const T& to, float share) {
  return from + (to - from) * share;
}
inline Color Interpolate(const Color& from, const Color& to, float share) {
  return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
          from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
}
/// Rotations turn along the shorter arc; shares beyond 1 (overshooting eases) turn on past the end.
inline Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float share) {
  return glm::normalize(glm::slerp(from, to, share));
}

template <class T>
T Offset(const T& from, const T& by) {
  return from + by;
}
inline Color Offset(const Color& from, const Color& by) {
  return {from.r + by.r, from.g + by.g, from.b + by.b, from.a + by.a};
}
inline Quaternion Offset(const Quaternion& from, const Quaternion& by) {
  return from * by;
}

/// A tween of any value read and written through a getter and a setter.
template <class T>
class ValueTween : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : _getter(std::move(getter)), _setter(std::move(setter)), _to(end) {}

  void Begin() override {
    _from = _getter();
    if (relative) _to = Offset(_from, _to);
  }
  void Apply(float share, int loop) override {
    _setter(Interpolate(_from, _to, share + static_cast<float>(Increment(loop))));
  }

 private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _from{};
  T _to{};
};

}  // namespace Detail

class Tweens : public EngineSystem {
 public:
  explicit Tweens(World& world);
  /// The tweens of `world`, created on first use.
  static Tweens& Of(World& world);
  /// The tweens of the running world.
  static Tweens& Current();

  int Order() const override { return 200; }
  void Simulate(float step) override;
  void Update() override;
  void Shutdown() override;

  /// A tween of the value behind `getter` and `setter` to `end` over `duration` seconds. `target`
  /// is what the value belongs to: Kill(target) finds the tween, and its destruction stops it.
  /// Throws std::invalid_argument for a negative duration or a missing getter or setter.
  template <class T>
  Tween To(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter,
           std::type_identity_t<T> end, float duration) {
    if (!getter || !setter) throw std::invalid_argument("Tweens.To: the getter and the setter are required");
    return Add(std::make_shared<Detail::ValueTween<T>>(std::move(getter), std::move(setter), end), target,
               duration);
  }
  /// Starts playing `core` (a tween kind of its own) on `target`.
  Tween Add(std::shared_ptr<Detail::TweenCore> core, TweenTarget target, float duration);
  /// An empty sequence to fill with Append, Join and Insert before it starts.
  Sequence CreateSequence(TweenTarget target = {});

  /// Ends every tween of `target` (see Tween::Kill); returns how many.
  int Kill(const TweenTarget& target, bool complete = false);
  int KillAll(bool complete = false);
  /// Whether `target` has a tween that is still going.
  bool IsTweening(const TweenTarget& target) const;
  /// Tweens still going (sequences count as one).
  int ActiveCount() const;

  /// The ease new tweens start with (OutQuad unless changed).
  Ease DefaultEase() const { return _defaultEase; }
  void SetDefaultEase(Ease ease) { _defaultEase = ease; }

 private:
  void Advance(TweenUpdate kind, double dt);
  std::vector<std::shared_ptr<Detail::TweenCore>> Live(const TweenTarget* target) const;

  World& _world;
  std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
  Ease _defaultEase = Ease::OutQuad;
};

}  // namespace Engine
