#pragma once
// FakeShadowConfig: placement of the blob shadows, shared by all of them.

#include "framework/config/object_config.h"
#include "platform/tween/animation_curve.h"

namespace Misc::FakeShadow {

class FakeShadowConfig : public Configuration::ObjectConfig<FakeShadowConfig> {
 public:
  /// Height of a shadow above the ground plane.
  float YOffset() const { return _yOffset; }
  /// The shadow's scale factor by its parent's height (1 everywhere unless the asset sets a curve).
  const Engine::AnimationCurve& ScaleByDistance() const { return _scaleByDistance; }

 private:
  float _yOffset = 0.1f;
  Engine::AnimationCurve _scaleByDistance = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

  QUILLON_CONFIG(FakeShadowConfig, _yOffset, _scaleByDistance)
};

}  // namespace Misc::FakeShadow
