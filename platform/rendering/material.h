#pragma once
// Materials: how a renderer's surface looks, and the sky's colours.
//
// Both are assets: they load from JSON ({"$type": "Material", "color": "#FF8800"}) or are made in code,
// and several renderers may share one. Renderer::Material() hands a renderer its own copy, so a change
// made through it (a fade of the alpha, a tint) reaches that renderer only.

#include <memory>
#include <string>

#include "platform/rendering/color.h"
#include "platform/resources/assets.h"

namespace Engine {

/// A surface look. The front-end draws `color` lit by the scene's lights; with `transparent` the
/// alpha of `color` blends the surface with what lies behind it, otherwise alpha is ignored.
class Material : public Asset {
 public:
  Material() = default;
  explicit Material(Color c, bool isTransparent = false) : color(c), transparent(isTransparent) {}

  /// A new material with the same look, named after this one with " (Instance)".
  std::shared_ptr<Material> Clone() const;

  Color color = Color::White();
  /// Whether the surface glows with `emissionColor` (drawn unlit, on top of `color`).
  bool emission = false;
  Color emissionColor = Color::Black();
  bool transparent = false;
  /// Name of a texture image under the resource root, or empty for a plain colour.
  std::string texture;

  QUILLON_SERIALIZABLE(Material, Asset, color, emission, emissionColor, transparent, texture)
};

/// The sky drawn behind everything: a vertical gradient from `bottomColor` through `horizonColor`
/// to `topColor`. `exponent` bends the gradient (1: linear in the view direction's height).
class SkyMaterial : public Asset {
 public:
  /// A new sky with the same colours, named after this one with " (Instance)".
  std::shared_ptr<SkyMaterial> Clone() const;

  Color topColor{0.32f, 0.55f, 0.86f, 1.0f};
  Color horizonColor{0.80f, 0.88f, 0.95f, 1.0f};
  Color bottomColor{0.45f, 0.45f, 0.48f, 1.0f};
  float exponent = 1.0f;

  QUILLON_SERIALIZABLE(SkyMaterial, Asset, topColor, horizonColor, bottomColor, exponent)
};

}  // namespace Engine
