/*
 * Turns a world's registered renderers and lights into flat lists for one camera, and puts the
 * cameras themselves in drawing order. CollectScene reads the registry's lists, drops what the
 * camera's layers exclude, and resolves materials and matrices into plain records, so drawing
 * needs no more component lookups. The output list is cleared first and then appended to, so one
 * instance can serve several cameras in turn.
 */
#include "app/desktop/scene_draw_list.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/rendering/light.h"
#include "platform/rendering/line_renderer.h"
#include "platform/rendering/particle_burst.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/rendering/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace App {

namespace {

// Falls back from the renderer's own material to the shared one, then to a default with static
// lifetime, so the returned reference never points at a temporary.
const Engine::Material& MaterialOf(Engine::Renderer& renderer) {
  static const Engine::Material kDefault;
  // Material() would make a copy for a renderer that has none: the shared one is read instead.
  if (renderer.HasOwnMaterial()) return renderer.Material();
  return renderer.SharedMaterial() ? *renderer.SharedMaterial() : kDefault;
}

Engine::Vector3 Rgb(const Engine::Color& c) {
  return {c.r, c.g, c.b};
}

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
  const Engine::RendererLists& lists = world.System<Engine::RendererRegistry>().Lists();
  const Engine::Vector3 eye = camera.transform().Position();
  const Engine::Vector3 right = camera.transform().Right(), up = camera.transform().Up();
  // Layer filter for shapes, lines, particles and texts; lights skip it and so reach objects on
  // any layer.
  auto drawn = [&](const Engine::Component& c) { return camera.DrawsLayer(c.gameObject().Layer()); };
  std::vector<Particle> particles;

  for (Engine::Light* light : lists.lights) {
    Engine::Vector3 color = Rgb(light->Color()) * light->Intensity();
    if (light->Type() == Engine::LightType::Directional)
      out.directionalLights.push_back({light->transform().Forward(), color});
    else
      out.pointLights.push_back({light->transform().Position(), color, light->Range()});
  }
  for (Engine::ShapeRenderer* shape : lists.shapes) {
    if (!drawn(*shape)) continue;
    const Engine::Material& material = MaterialOf(*shape);
    ShapeDraw draw;
    draw.shape = shape->Shape();
    draw.model = shape->transform().LocalToWorld();
    draw.color = material.color;
    if (material.emission) draw.emission = Rgb(material.emissionColor);
    draw.distance = glm::distance(eye, shape->WorldBounds().center);
    if (material.transparent) {
      // A fully transparent shape would leave no mark, so it is dropped before sorting.
      if (draw.color.a > 0.0f) out.transparent.push_back(draw);
    } else {
      draw.color.a = 1.0f;
      out.opaque.push_back(draw);
    }
  }
  for (Engine::LineRenderer* line : lists.lines)
    if (drawn(*line)) AppendLineRibbon(*line, eye, out.lines);
  for (Engine::ParticleBurst* burst : lists.particles) {
    if (!drawn(*burst)) continue;
    particles.clear();
    BurstParticles(*burst, particles);
    AppendBillboards(particles, right, up, out.particles);
  }
  for (Engine::TextMesh* text : lists.texts) {
    if (!drawn(*text) || text->Text().empty() || text->Color().a <= 0.0f) continue;
    // The anchor's value counts along rows of three: 5 gives column 5 % 3 = 2 (right) and row 5 /
    // 3 = 1 (middle).
    auto anchor = static_cast<int>(text->Anchor());
    const Engine::Transform& at = text->transform();
    out.texts.push_back({text->Text(), text->Bold(), at.LocalToWorld(), text->Color(), text->CharacterSize(),
                         anchor % 3, anchor / 3, glm::distance(eye, at.Position())});
  }

  auto farFirst = [](const auto& a, const auto& b) { return a.distance > b.distance; };
  // Blending depends on order, so the far ones go first; the stable sort keeps equal distances
  // from swapping between frames and flickering.
  std::stable_sort(out.transparent.begin(), out.transparent.end(), farFirst);
  std::stable_sort(out.texts.begin(), out.texts.end(), farFirst);
}

void DrawingCameras(Engine::World& world, std::vector<Engine::Camera*>& out) {
  const auto& cameras = world.System<Engine::RendererRegistry>().Lists().cameras;
  out.assign(cameras.begin(), cameras.end());
  // Lower depth draws first, so a camera of higher depth paints over it where their rectangles
  // overlap.
  std::stable_sort(out.begin(), out.end(),
                   [](Engine::Camera* a, Engine::Camera* b) { return a->Depth() < b->Depth(); });
}

}  // namespace App
