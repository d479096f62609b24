#pragma once
// Easing: how a tween's share of time turns into its share of the way.
//
// Every curve gives 0 at 0 and 1 at 1. Back curves overshoot (below 0 or above 1) on their eased
// side, Elastic curves ring around the end; values outside [0, 1] are intended and tweens apply
// them as they are.

#include "platform/core/enum_names.h"

namespace Engine {

QUILLON_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
             InOutCubic, InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack,
             InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce);

/// The eased share at `t`; t is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

}  // namespace Engine
