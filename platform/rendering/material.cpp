/*
 * Copies materials and skies, marking each copy's name, so that changing a copy's look leaves its
 * source as it was.
 */
#include "platform/rendering/material.h"

namespace Engine {

namespace {
// Suffixes pile up: "Rock (Instance)" becomes "Rock (Instance) (Instance)".
std::string InstanceName(const std::string& name) {
  return name.empty() ? std::string("(Instance)") : name + " (Instance)";
}
}  // namespace

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->SetName(InstanceName(Name()));
  return copy;
}

std::shared_ptr<SkyMaterial> SkyMaterial::Clone() const {
  auto copy = std::make_shared<SkyMaterial>(*this);
  copy->SetName(InstanceName(Name()));
  return copy;
}

}  // namespace Engine
