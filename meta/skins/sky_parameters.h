#pragma once
// The parameter records of a visual's sky and fog.

#include <memory>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/rendering/color.h"
#include "platform/rendering/material.h"

namespace Main::Meta::Skins {

/// A named colour band of a sky.
struct SkyColorParameters {
  std::string name;
  Engine::Color startColor{};
  Engine::Color endColor{};
  float distance = 0.0f;

  QUILLON_FIELDS(SkyColorParameters, name, startColor, endColor, distance)
};

struct SkyParameters {
  bool enabled = true;
  /// The sky material; null keeps the camera's own.
  std::shared_ptr<Engine::SkyMaterial> material;
  std::vector<SkyColorParameters> colors;

  QUILLON_FIELDS(SkyParameters, enabled, material, colors)
};

struct FogParameters {
  bool enabled = false;
  Engine::Color color{};
  float startDistance = 0.0f;
  float endDistance = 0.0f;

  QUILLON_FIELDS(FogParameters, enabled, color, startDistance, endDistance)
};

}  // namespace Main::Meta::Skins
