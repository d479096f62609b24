#pragma once
// FakeShadowConfig: placement of the blob shadows, shared by all of them.

#include "framework/config/object_config.h"

namespace Misc::FakeShadow {

class FakeShadowConfig : public Configuration::ObjectConfig<FakeShadowConfig> {
 public:
  /// Height of a shadow above its parent's height.
  float YOffset() const { return _yOffset; }
  // The scale by height (`_scaleByDistance`, read as `ScaleByDistance`) comes with the curve type.

 private:
  float _yOffset = 0.1f;

  QUILLON_CONFIG(FakeShadowConfig, _yOffset)
};

}  // namespace Misc::FakeShadow
