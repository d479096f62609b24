/*
 * Turns a drawn distance into a slider's fill, and does nothing when the slider reference is
 * empty.
 */
#include "gameplay/drawing/draw_bar.h"

#include "gameplay/road/road_config.h"
#include "platform/math/math.h"

namespace Quillon::Drawing {

void DrawBar::UpdateBar(float distance) {
  const float max = Road::RoadConfig::Instance().MaxDistance();
  // A maximum of 20 and a distance of 5 give 0.75; a distance of 25 clamps to 0.
  SetFill(max == 0.0f ? 0.0f : Engine::Clamp01((max - distance) / max));
}

void DrawBar::Refresh() {
  SetFill(1.0f);
}

void DrawBar::SetFill(float value) {
  if (Engine::Slider* slider = _settings.fillSlider.Get()) slider->SetValue(value);
}

}  // namespace Quillon::Drawing
