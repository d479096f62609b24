/*
 * Guards the settings that need more than a plain store and turns a camera distance into a fog
 * amount.
 */
#include "platform/rendering/render_settings.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/scene/world.h"

namespace Engine {

RenderSettings& RenderSettings::Current() {
  return World::Current().System<RenderSettings>();
}

void RenderSettings::SetFogDensity(float density) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(density >= 0.0f))
    throw std::invalid_argument(
        fmt::format("RenderSettings.SetFogDensity: the density must not be negative (got {})", density));
  Change(_fogDensity, density);
}

void RenderSettings::SetSkybox(std::shared_ptr<SkyMaterial> sky) {
  _skybox = std::move(sky);
  // Change() would copy the pointer, so the sky is moved in and the version bumped by hand.
  ++_version;
}

float RenderSettings::FogFactor(float distance) const {
  if (!_fog) return 0.0f;
  distance = std::max(0.0f, distance);
  switch (_fogMode) {
    case Engine::FogMode::Linear:
      // A start at or beyond the end is a hard edge at the end distance.
      if (_fogEnd <= _fogStart) return distance >= _fogEnd ? 1.0f : 0.0f;
      // With start 0 and end 300, distance 75 gives 0.25.
      return Clamp01((distance - _fogStart) / (_fogEnd - _fogStart));
    case Engine::FogMode::Exponential:
      return 1.0f - std::exp(-_fogDensity * distance);
    case Engine::FogMode::ExponentialSquared: {
      float d = _fogDensity * distance;
      // With density 0.01, distance 100 gives 1 - exp(-1), about 0.63.
      return 1.0f - std::exp(-d * d);
    }
  }
  return 0.0f;
}

}  // namespace Engine
