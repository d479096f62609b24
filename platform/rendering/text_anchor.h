#pragma once
// TextAnchor: where text sits in its box, shared by world text and interface labels.

#include "platform/core/enum_names.h"

namespace Engine {

QUILLON_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight);

}  // namespace Engine
