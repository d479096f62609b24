#include "app/desktop/scene_draw_list.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/rendering/light.h"
#include "platform/rendering/line_renderer.h"
#include "platform/rendering/particle_burst.h"
#include "platform/rendering/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace App {

namespace {

const Engine::Material& MaterialOf(Engine::Renderer& renderer) {
  static const Engine::Material kDefault;
  // Material() would make a copy for a renderer that has none: the shared one is read instead.
  if (renderer.HasOwnMaterial()) return renderer.Material();
  return renderer.SharedMaterial() ? *renderer.SharedMaterial() : kDefault;
}

Engine::Vector3 Rgb(const Engine::Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

void SceneDrawList::Clear() {
  opaque.clear();
  transparent.clear();
  lines.clear();
  particles.clear();
  texts.clear();
  directionalLights.clear();
  pointLights.clear();
}

void CollectScene(Engine::World& world, const Engine::Camera& camera, SceneDrawList& out) {
  out.Clear();
  const Engine::Vector3 eye = camera.transform().Position();
  const Engine::Vector3 right = camera.transform().Right(), up = camera.transform().Up();
  std::vector<Particle> particles;

  world.ForEachObject([&](Engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    const bool drawn = camera.DrawsLayer(object.Layer());
    for (const auto& component : object.Components()) {
      if (!component->Enabled()) continue;
      Engine::Component* c = component.get();
      if (auto* light = dynamic_cast<Engine::Light*>(c)) {
        Engine::Vector3 color = Rgb(light->Color()) * light->Intensity();
        if (light->Type() == Engine::LightType::Directional)
          out.directionalLights.push_back({object.transform().Forward(), color});
        else
          out.pointLights.push_back({object.transform().Position(), color, light->Range()});
        continue;
      }
      if (!drawn) continue;
      if (auto* shape = dynamic_cast<Engine::ShapeRenderer*>(c)) {
        const Engine::Material& material = MaterialOf(*shape);
        ShapeDraw draw;
        draw.shape = shape->Shape();
        draw.model = object.transform().LocalToWorld();
        draw.color = material.color;
        if (material.emission) draw.emission = Rgb(material.emissionColor);
        draw.distance = glm::distance(eye, shape->WorldBounds().center);
        if (material.transparent) {
          if (draw.color.a > 0.0f) out.transparent.push_back(draw);
        } else {
          draw.color.a = 1.0f;
          out.opaque.push_back(draw);
        }
      } else if (auto* line = dynamic_cast<Engine::LineRenderer*>(c)) {
        AppendLineRibbon(*line, eye, out.lines);
      } else if (auto* burst = dynamic_cast<Engine::ParticleBurst*>(c)) {
        particles.clear();
        BurstParticles(*burst, particles);
        AppendBillboards(particles, right, up, out.particles);
      } else if (auto* text = dynamic_cast<Engine::TextMesh*>(c)) {
        if (text->Text().empty() || text->Color().a <= 0.0f) continue;
        auto anchor = static_cast<int>(text->Anchor());
        out.texts.push_back({text->Text(), text->Bold(), object.transform().LocalToWorld(), text->Color(),
                             text->CharacterSize(), anchor % 3, anchor / 3,
                             glm::distance(eye, object.transform().Position())});
      }
    }
  });

  auto farFirst = [](const auto& a, const auto& b) { return a.distance > b.distance; };
  std::stable_sort(out.transparent.begin(), out.transparent.end(), farFirst);
  std::stable_sort(out.texts.begin(), out.texts.end(), farFirst);
}

}  // namespace App
