#pragma once
// Light: a light source the front-end lights the scene with.
//
// A directional light shines along its object's forward (+z) axis from infinitely far away; a point
// light shines from its object's position and fades out at Range().

#include "platform/core/enum_names.h"
#include "platform/rendering/color.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/scene/component.h"

namespace Engine {

QUILLON_ENUM(LightType, Directional, Point);

class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType type) : _type(type) {}

  LightType Type() const { return _type; }
  void SetType(LightType type) { _type = type; }
  Engine::Color Color() const { return _color; }
  void SetColor(Engine::Color color) { _color = color; }
  float Intensity() const { return _intensity; }
  /// Throws for a negative intensity.
  void SetIntensity(float intensity);
  /// Reach of a point light in world units.
  float Range() const { return _range; }
  /// Throws for a negative range.
  void SetRange(float range);
  bool Shadows() const { return _shadows; }
  void SetShadows(bool shadows) { _shadows = shadows; }

 protected:
  /// Joins the world's RendererRegistry; an override must call this.
  void OnEnabled() override;
  /// Leaves it; an override must call this.
  void OnDisabled() override;

 private:
  friend class RendererRegistry;

  LightType _type = LightType::Directional;
  Engine::Color _color = Engine::Color::White();
  float _intensity = 1.0f;
  float _range = 10.0f;
  bool _shadows = false;
  RenderSlot _renderSlot;  // in the world's RendererRegistry while enabled
};

}  // namespace Engine
