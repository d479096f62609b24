#pragma once
// DrawingConfig: tuning of the drawing input.

#include "framework/config/object_config.h"

namespace Quillon::Drawing {

class DrawingConfig : public Configuration::ObjectConfig<DrawingConfig> {
 public:
  /// Seconds of scaled time from a cancelled stroke to the clear-drawing signal.
  float CancelDuration() const { return _cancelDuration; }

 private:
  float _cancelDuration = 0.0f;

 public:
  /// 0 to 60 s.
  void Validate() const override { Engine::CheckRange("_cancelDuration", _cancelDuration, 0.0f, 60.0f); }

  QUILLON_CONFIG(DrawingConfig, _cancelDuration)
};

}  // namespace Quillon::Drawing
