#pragma once
// SkyboxHandler: sets the sky of a camera's sky renderer from a visual's sky parameters.

#include <memory>

#include "meta/skins/sky_parameters.h"
#include "platform/rendering/skybox.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::Meta::Skins {

class SkyboxHandler : public Engine::Component {
 public:
  Engine::Skybox* Sky() const { return _skybox.Get(); }
  void SetSky(Engine::Skybox* skybox) { _skybox = skybox; }
  /// The sky material in use (the renderer's own copy).
  const std::shared_ptr<Engine::SkyMaterial>& Material() const { return _material; }

  /// Nothing when `parameters` are disabled; their material when they carry one; otherwise it keeps
  /// the renderer's current material.
  void Init(const SkyParameters& parameters);
  /// Gives the renderer a fresh copy of `material` and keeps it; an absent material is ignored.
  void SetMaterial(const std::shared_ptr<Engine::SkyMaterial>& material);

 private:
  Engine::Ref<Engine::Skybox> _skybox;
  std::shared_ptr<Engine::SkyMaterial> _material;
};

}  // namespace Main::Meta::Skins
