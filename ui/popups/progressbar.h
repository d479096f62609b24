#pragma once
// Progressbar: a bar whose width shows points out of a maximum, scaled from the bar's width on its
// first frame. `maxPoints` must not be 0 when points are shown; a `curPoints` of −1 means full.

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::UI {

class Progressbar : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> bar;
  Engine::Ref<Engine::GameObject> barBg;
  /// The bar's local scale on its first frame.
  Engine::Vector3 initBarScale{0.0f};
  float maxPoints = 0.0f;
  float curPoints = 0.0f;

  /// Nothing when `newMaxPoints` equals maxPoints. Else stores it and `newCurPoints` (−1: full) and
  /// shows that.
  void SetupProgressbar(float newMaxPoints, float newCurPoints);
  /// The background shows only for points above 0. With a maximum: the bar shows unless the points
  /// are 0 or −1, and its width becomes initBarScale.x × points / maxPoints (a share of exactly 0
  /// shows as 0.1); a width of 0 or less leaves the scale alone.
  void UpdateProgressbar(float points);

 protected:
  void OnFirstFrame() override;
};

}  // namespace Main::UI
