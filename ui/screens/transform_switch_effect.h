#pragma once
// Transform switch effects: the small tweens a TransformRoot plays when it shows or hides its object.

#include <functional>

#include "platform/math/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace Engine {
class Transform;
}

namespace Core::Providers {

/// How an effect's tween runs.
struct TweenParameters {
  float Duration = 0.2f;
  Engine::Ease Ease = Engine::Ease::Linear;
  /// Which clock advances the tween; by default the scaled game clock.
  Engine::TweenUpdate Update = Engine::TweenUpdate::Scaled;
};

/// An effect applied to a transform, reporting its end through `onComplete`.
class TransformSwitchEffect {
 public:
  virtual ~TransformSwitchEffect() = default;

  /// The value the effect starts from when it does not use the target's own (see each kind).
  Engine::Vector3 InitialValue{0.0f};

  /// Starts the effect on `target`; `onComplete` (when set) runs when its tween completes.
  virtual void Apply(Engine::Transform& target, std::function<void()> onComplete = nullptr) = 0;

  Engine::Vector3 Delta() const { return _delta; }
  void SetDelta(Engine::Vector3 delta) { _delta = delta; }
  bool UseLocal() const { return _useLocal; }
  void SetUseLocal(bool useLocal) { _useLocal = useLocal; }
  const TweenParameters& Parameters() const { return _tweenParameters; }
  void SetParameters(TweenParameters parameters) { _tweenParameters = parameters; }

 protected:
  explicit TransformSwitchEffect(Engine::Vector3 delta) : _delta(delta) {}
  /// Gives `tween` the effect's ease, clock and completion.
  void Configure(Engine::Tween tween, std::function<void()> onComplete) const;

  Engine::Vector3 _delta;
  bool _useLocal = true;
  TweenParameters _tweenParameters;
};

/// Moves the target's local position by `_delta`, from where it stands (`_useLocal`) or from
/// InitialValue. The target's running tweens are stopped first.
class DoLocalMoveTransformEffect final : public TransformSwitchEffect {
 public:
  DoLocalMoveTransformEffect() : TransformSwitchEffect({0.0f, 0.5f, 0.0f}) {}
  void Apply(Engine::Transform& target, std::function<void()> onComplete = nullptr) override;
};

/// Sets the target's local scale to InitialValue, then scales it to that plus `_delta`. The target's
/// running tweens are stopped first.
class DoScaleTransformEffect final : public TransformSwitchEffect {
 public:
  DoScaleTransformEffect() : TransformSwitchEffect({1.0f, 1.0f, 1.0f}) {}
  void Apply(Engine::Transform& target, std::function<void()> onComplete = nullptr) override;
};

}  // namespace Core::Providers
