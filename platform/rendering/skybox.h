#pragma once
// Skybox: a camera's own sky. A camera whose object carries one draws its material behind the scene
// instead of RenderSettings::Skybox(); without a material it falls back to the scene's sky.

#include <memory>

#include "platform/rendering/material.h"
#include "platform/scene/component.h"

namespace Engine {

class Skybox : public Component {
 public:
  const std::shared_ptr<SkyMaterial>& Material() const { return _material; }
  void SetMaterial(std::shared_ptr<SkyMaterial> material) { _material = std::move(material); }

 private:
  std::shared_ptr<SkyMaterial> _material;
};

}  // namespace Engine
