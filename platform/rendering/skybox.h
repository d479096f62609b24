#pragma once
// Skybox: a camera's own sky. A camera whose object carries one draws its material behind the scene
// instead of RenderSettings::Skybox(); without a material it falls back to the scene's sky.

#include <memory>

#include "platform/rendering/material.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/scene/component.h"

namespace Engine {

class Skybox : public Component {
 public:
  const std::shared_ptr<SkyMaterial>& Material() const { return _material; }
  void SetMaterial(std::shared_ptr<SkyMaterial> material) { _material = std::move(material); }

 protected:
  /// Joins the world's RendererRegistry; an override must call this.
  void OnEnabled() override;
  /// Leaves it; an override must call this.
  void OnDisabled() override;

 private:
  friend class RendererRegistry;

  std::shared_ptr<SkyMaterial> _material;
  RenderSlot _renderSlot;  // in the world's RendererRegistry while enabled
};

}  // namespace Engine
