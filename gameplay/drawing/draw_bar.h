#pragma once
// DrawBar: shows how much of the road's maximum length is left to draw.

#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/slider.h"

namespace Quillon::Drawing {

class DrawBar : public Engine::Component {
 public:
  struct Settings {
    /// The bar; its value runs from 0 (no road left) to 1 (all of it).
    Engine::Ref<Engine::Slider> fillSlider;
  };

  explicit DrawBar(Settings settings = {}) : _settings(std::move(settings)) {}

  /// Sets the bar to the share of `RoadConfig::MaxDistance()` (m) that `distance` leaves:
  /// (m − distance) / m clamped to [0, 1], and 0 when m is 0. Bound to the road-distance signal.
  void UpdateBar(float distance);
  /// Fills the bar. Bound to the clear-drawing signal.
  void Refresh();

  Engine::Slider* FillSlider() const { return _settings.fillSlider.Get(); }

 private:
  void SetFill(float value);

  Settings _settings;
};

}  // namespace Quillon::Drawing
