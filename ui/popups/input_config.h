#pragma once
// InputConfig: the game's control scheme, read by the input layer and the tutorial popup.

#include "framework/config/object_config.h"
#include "platform/core/enum_names.h"

namespace Core::Input {

/// The control scheme of a game. In data: the number or the constant's name.
QUILLON_ENUM(ControlType, Taps, LeftRigthSwipe, UpDownSwipe, SwipeTorsion);

class InputConfig : public Configuration::ObjectConfig<InputConfig> {
 public:
  /// Sensitivity of the input providers: what a tap, or a frame of holding, adds to their value.
  float Sensetivity = 0.0f;
  /// The control scheme; the tutorial shows its prompt.
  ControlType Type = ControlType::Taps;

  QUILLON_CONFIG(InputConfig, Sensetivity, Type)
};

}  // namespace Core::Input
