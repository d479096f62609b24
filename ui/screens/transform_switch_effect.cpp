/*
 * Tweens a transform from a start value to that value plus `_delta`; each Apply creates the tween
 * and Configure adds the ease, clock and completion callback.
 */
#include "ui/screens/transform_switch_effect.h"

#include <utility>

#include "platform/scene/transform.h"
#include "platform/tween/tween_shortcuts.h"

namespace Core::Providers {

void TransformSwitchEffect::Configure(Engine::Tween tween, std::function<void()> onComplete) const {
  tween.SetEase(_tweenParameters.Ease).SetUpdate(_tweenParameters.Update);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void DoLocalMoveTransformEffect::Apply(Engine::Transform& target, std::function<void()> onComplete) {
  Engine::DoKill(target);
  // Read after DoKill, so no older tween is still moving the target. Runs from the target's own
  // position add up: with the default delta, y goes 0, 0.5, 1.0.
  Engine::Vector3 start = _useLocal ? target.LocalPosition() : InitialValue;
  Configure(Engine::DoLocalMove(target, start + _delta, _tweenParameters.Duration), std::move(onComplete));
}

void DoScaleTransformEffect::Apply(Engine::Transform& target, std::function<void()> onComplete) {
  target.SetLocalScale(InitialValue);
  Engine::Vector3 start = _useLocal ? target.LocalScale() : InitialValue;
  Engine::DoKill(target);
  // With a zero InitialValue and the default delta, the scale grows from 0 to 1 on each axis.
  Configure(Engine::DoScale(target, start + _delta, _tweenParameters.Duration), std::move(onComplete));
}

}  // namespace Core::Providers
