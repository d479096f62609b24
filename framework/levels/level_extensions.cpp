/*
 * Applies a level's additions to the current world, render settings or main camera. Background
 * alone remembers what it made, so that its Clear can remove it later.
 */
#include "framework/levels/level_extensions.h"

#include <stdexcept>

#include "platform/camera/camera.h"
#include "platform/rendering/render_settings.h"
#include "platform/rendering/skybox.h"
#include "platform/scene/world.h"

namespace Main::Levels {

void Background::Apply() {
  if (!Template) throw std::invalid_argument("Background.Apply: no template is set");
  // Replaces the remembered object, so Clear must come before another Apply; otherwise the earlier
  // object would stay with nothing pointing to it.
  _instance = &Engine::World::Current().Instantiate(Template);
}

void Background::Clear() {
  if (auto* instance = _instance.Get()) Engine::World::Current().Destroy(*instance);
}

void Fog::Apply() {
  auto& settings = Engine::RenderSettings::Current();
  settings.SetFog(IsEnable);
  settings.SetFogColor(Color);
  settings.SetFogStartDistance(StartDistance);
  settings.SetFogEndDistance(EndDistance);
}

void Skybox::Apply() {
  // Resolved before either sky is touched, so a failed load leaves the present one in place.
  const auto& sky = Material.Get();
  if (auto* camera = Engine::Camera::Main()) {
    if (auto* cameraSky = camera->GetComponent<Engine::Skybox>()) {
      cameraSky->SetMaterial(sky);
      return;
    }
  }
  Engine::RenderSettings::Current().SetSkybox(sky);
}

}  // namespace Main::Levels
