/*
 * Keeps a clone of a given sky material and hands it to the renderer; without a renderer the clone
 * is only kept here.
 */
#include "meta/skins/skybox_handler.h"

namespace Main::Meta::Skins {

void SkyboxHandler::Init(const SkyParameters& parameters) {
  if (!parameters.enabled) return;
  if (parameters.material) {
    SetMaterial(parameters.material);
  } else if (_skybox) {
    _material = _skybox->Material();
  }
}

void SkyboxHandler::SetMaterial(const std::shared_ptr<Engine::SkyMaterial>& material) {
  if (!material) return;
  _material = material->Clone();
  if (_skybox) _skybox->SetMaterial(_material);
}

}  // namespace Main::Meta::Skins
