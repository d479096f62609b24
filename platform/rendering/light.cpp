/*
 * Keeps a light joined to its world's RendererRegistry while it is enabled, and checks intensity
 * and range before storing them.
 */
#include "platform/rendering/light.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/scene/world.h"

namespace Engine {

void Light::OnEnabled() {
  world().System<RendererRegistry>().Join(*this);
}

void Light::OnDisabled() {
  _renderSlot.Leave();
}

void Light::SetIntensity(float intensity) {
  // Negating >= also rejects NaN, which `intensity < 0` would let through; a throw leaves the old
  // value.
  if (!(intensity >= 0.0f))
    throw std::invalid_argument(
        fmt::format("Light.SetIntensity: the intensity must not be negative (got {})", intensity));
  _intensity = intensity;
}

void Light::SetRange(float range) {
  if (!(range >= 0.0f))
    throw std::invalid_argument(
        fmt::format("Light.SetRange: the range must not be negative (got {})", range));
  _range = range;
}

}  // namespace Engine
