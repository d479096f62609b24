#pragma once
// RoadConfig: tuning of the drawn road.

#include "framework/config/object_config.h"

namespace Quillon::Road {

class RoadConfig : public Configuration::ObjectConfig<RoadConfig> {
 public:
  /// The longest road one stroke may draw, in world units; passing it ends the stroke.
  float MaxDistance() const { return _maxDistance; }

 private:
  float _maxDistance = 0.0f;

 public:
  /// 0 to 10,000 units.
  void Validate() const override { Engine::CheckRange("_maxDistance", _maxDistance, 0.0f, 10'000.0f); }

  QUILLON_CONFIG(RoadConfig, _maxDistance)
};

}  // namespace Quillon::Road
