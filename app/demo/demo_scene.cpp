/*
 * Builds a sample world in code: sky and fog, a camera, two lights, a road, basic shapes,
 * particles, a floating number and, on request, columns of marching bodies. RegisterDemoScene
 * stores a builder under the scene's name, and that builder fills the world first and the UI
 * second. The small components at the top animate the objects frame by frame; those that move or
 * turn something take their pace from the world's clock.
 */
#include "app/demo/demo_scene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/light.h"
#include "platform/rendering/line_renderer.h"
#include "platform/rendering/material.h"
#include "platform/rendering/particle_burst.h"
#include "platform/rendering/render_settings.h"
#include "platform/rendering/renderer.h"
#include "platform/rendering/text_mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace App {

namespace {

using Engine::Color;
using Engine::PrimitiveShape;
using Engine::Vector3;

/// Turns its object about the vertical axis.
class DemoSpinner : public Engine::Component {
 protected:
  // Scaled by the frame's time, so the turning speed does not depend on the frame rate.
  void OnFrame() override { transform().Rotate({0.0f, 60.0f * world().Clocks().DeltaTime(), 0.0f}); }
};

/// Plays its burst again whenever the last one is over.
class DemoSparkles : public Engine::Component {
 protected:
  void OnFrame() override {
    auto* burst = gameObject().GetComponent<Engine::ParticleBurst>();
    // Asks each frame, so it also starts the first burst when nothing plays yet; BuildDemoWorld
    // itself never calls Play.
    if (burst != nullptr && !burst->IsPlaying()) burst->Play();
  }
};

/// Rises and fades like a damage number, then starts over.
class DemoFloatingText : public Engine::Component {
 protected:
  // Reads the position at the first frame, when the place given by BuildDemoWorld is already set.
  void OnFirstFrame() override { _base = transform().Position(); }
  void OnFrame() override {
    // Wraps into 0 to 1.5 seconds and keeps the remainder: 1.4 + 0.3 = 1.7 becomes 0.2, so a long
    // frame does not shift the rhythm.
    _t = std::fmod(_t + world().Clocks().DeltaTime(), 1.5f);
    // Computed from the base rather than added to the last position, so no error builds up; the
    // text rises by up to 1.5 * 1.2 = 1.8 units.
    transform().SetPosition(_base + Vector3{0.0f, _t * 1.2f, 0.0f});
    // Alpha falls from 1 towards 0.2: halfway, at 0.75 s, it is 1 - 0.5 * 0.8 = 0.6.
    if (auto* text = gameObject().GetComponent<Engine::TextMesh>())
      text->SetColor(text->Color().WithAlpha(1.0f - _t / 1.5f * 0.8f));
  }

 private:
  Vector3 _base{0.0f};
  float _t = 0.0f;
};

/// Walks along +z and starts again behind the camera: the stress test's column.
class DemoMarcher : public Engine::Component {
 protected:
  void OnFrame() override {
    Vector3 p = transform().Position();
    p.z += 2.0f * world().Clocks().DeltaTime();
    // Subtracts the length of the track instead of setting a fixed start, which keeps the distance
    // between rows: 34.1 becomes -5.9.
    if (p.z > 34.0f) p.z -= 40.0f;
    transform().SetPosition(p);
  }
};

// Answers the new object by reference, so a caller can chain AddComponent to it. Each call makes a
// material of its own.
Engine::GameObject& Shape(Engine::World& world, const char* name, PrimitiveShape shape, Vector3 position,
                          Vector3 scale, Color color, bool transparent = false) {
  Engine::GameObject& object = world.CreateObject(name);
  object.transform().SetPosition(position);
  object.transform().SetLocalScale(scale);
  object.AddComponent<Engine::ShapeRenderer>(shape).SetMaterial(Engine::Material(color, transparent));
  return object;
}

// Three cosines about a third of a turn apart, each kept between 0.15 and 0.95. `h` of 0 and 1
// give the same colour: red 0.95, green and blue about 0.36.
Color Hue(float h) {
  auto channel = [&](float offset) { return 0.55f + 0.4f * std::cos(6.2831853f * (h + offset)); };
  return {channel(0.0f), channel(0.33f), channel(0.67f), 1.0f};
}

}  // namespace

void BuildDemoWorld(Engine::World& world, const DemoOptions& options) {
  auto& settings = world.System<Engine::RenderSettings>();
  auto sky = std::make_shared<Engine::SkyMaterial>();
  settings.SetSkybox(sky);
  settings.SetFog(true);
  // Fog in the colour of the sky's horizon lets distant objects fade into the sky instead of
  // standing out against it.
  settings.SetFogColor(sky->horizonColor);
  settings.SetFogStartDistance(30.0f);
  settings.SetFogEndDistance(90.0f);
  settings.SetAmbientLight({0.42f, 0.44f, 0.50f, 1.0f});

  Engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag(std::string(Engine::Camera::kMainCameraTag));
  cameraObject.transform().SetPosition({0.0f, 9.0f, -14.0f});
  // Looks from the camera's position towards (0, 0, 6). The second vector repeats the position set
  // above, so the two must change together.
  cameraObject.transform().SetRotation(
      Engine::LookRotation(Vector3{0.0f, 0.0f, 6.0f} - Vector3{0.0f, 9.0f, -14.0f}));
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  // Lies well beyond the fog's end at 90, so objects are lost in the fog before the far plane cuts
  // them off.
  camera.SetFarClipPlane(200.0f);

  Engine::GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetRotation(Engine::FromEuler(50.0f, 30.0f, 0.0f));
  auto& sunLight = sun.AddComponent<Engine::Light>(Engine::LightType::Directional);
  sunLight.SetColor({1.0f, 0.96f, 0.88f, 1.0f});
  sunLight.SetIntensity(0.8f);

  Engine::GameObject& lamp = world.CreateObject("Lamp");
  lamp.transform().SetPosition({0.0f, 2.0f, 8.0f});
  auto& lampLight = lamp.AddComponent<Engine::Light>(Engine::LightType::Point);
  lampLight.SetColor({1.0f, 0.6f, 0.2f, 1.0f});
  lampLight.SetRange(6.0f);

  Shape(world, "Ground", PrimitiveShape::Plane, {0.0f, 0.0f, 10.0f}, {4.0f, 1.0f, 8.0f}, kDemoGroundColor);

  Engine::GameObject& road = world.CreateObject("Road");
  auto& line = road.AddComponent<Engine::LineRenderer>();
  std::vector<Vector3> points;
  // 41 points, 0.8 apart, from z = -8 to z = 24, swinging up to 2.5 to either side. The height of
  // 0.02 lifts the road off the ground at 0, so the two surfaces do not flicker through each
  // other.
  for (int i = 0; i <= 40; ++i) {
    float z = -8.0f + static_cast<float>(i) * 0.8f;
    points.push_back({2.5f * std::sin(z * 0.22f), 0.02f, z});
  }
  line.SetPositions(points);
  line.SetWidth(1.4f);
  line.SetColor(kDemoRoadColor);

  Shape(world, "Red Box", PrimitiveShape::Box, {-3.0f, 0.5f, 1.0f}, Vector3{1.0f},
        {0.85f, 0.18f, 0.16f, 1.0f});
  Shape(world, "Blue Box", PrimitiveShape::Box, {3.2f, 0.75f, 4.0f}, Vector3{1.5f},
        {0.20f, 0.35f, 0.85f, 1.0f})
      .AddComponent<DemoSpinner>();
  Shape(world, "Yellow Sphere", PrimitiveShape::Sphere, {0.0f, 0.6f, 8.0f}, Vector3{1.2f},
        {0.95f, 0.85f, 0.20f, 1.0f});
  Shape(world, "Purple Cylinder", PrimitiveShape::Cylinder, {-4.0f, 1.0f, 10.0f}, Vector3{1.0f},
        {0.55f, 0.25f, 0.70f, 1.0f});
  Shape(world, "White Capsule", PrimitiveShape::Capsule, {4.0f, 1.0f, 12.0f}, Vector3{1.0f},
        {0.92f, 0.92f, 0.92f, 1.0f});
  // The alpha of 0.45 goes together with the `transparent` argument, which the other shapes leave
  // at false.
  Shape(world, "Glass Box", PrimitiveShape::Box, {1.6f, 0.6f, -1.0f}, Vector3{1.2f},
        {0.30f, 0.85f, 0.95f, 0.45f}, true);

  Engine::GameObject& sparkles = world.CreateObject("Sparkles");
  sparkles.transform().SetPosition({-1.5f, 1.5f, 4.0f});
  auto& burst = sparkles.AddComponent<Engine::ParticleBurst>();
  burst.SetCount(40);
  burst.SetColor({1.0f, 0.85f, 0.30f, 1.0f});
  burst.SetLifetime(1.2f);
  burst.SetSpeed(3.0f);
  burst.SetGravity(4.0f);
  burst.SetSize(0.3f);
  sparkles.AddComponent<DemoSparkles>();

  Engine::GameObject& damage = world.CreateObject("Damage Number");
  damage.transform().SetPosition({4.0f, 2.6f, 12.0f});
  auto& text = damage.AddComponent<Engine::TextMesh>();
  text.SetText("-25");
  text.SetBold(true);
  text.SetColor({1.0f, 0.25f, 0.20f, 1.0f});
  text.SetCharacterSize(1.0f);
  damage.AddComponent<DemoFloatingText>();

  // Rows of 20: capsule 45 stands in column 5 of row 2, at x = -7.6 + 5 * 0.8 = -3.6 and z = -4 +
  // 2 * 1.6 = -0.8. A count of 0 adds none.
  for (int i = 0; i < options.stressCapsules; ++i) {
    int column = i % 20, row = i / 20;
    Vector3 at{-7.6f + static_cast<float>(column) * 0.8f, 0.6f, -4.0f + static_cast<float>(row) * 1.6f};
    // The hue is the capsule's share of the count and stays below 1, so the colours go once round
    // the circle without repeating the first at the end.
    Engine::GameObject& marcher =
        Shape(world, "Marcher", PrimitiveShape::Capsule, at, Vector3{0.5f, 0.6f, 0.5f},
              Hue(static_cast<float>(i) / static_cast<float>(std::max(1, options.stressCapsules))));
    marcher.AddComponent<DemoMarcher>();
    // Bodies as the game's enemies have them: kinematic capsules the simulation follows.
    marcher.AddComponent<Engine::CapsuleCollider>(0.5f, 2.0f);
    auto& body = marcher.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
  }
}

void RegisterDemoScene(const DemoOptions& options) {
  // The builder keeps its own copy of `options`, as it may run long after the caller's object is
  // gone.
  Engine::SceneRegistry::Register(kDemoSceneName, [options](Engine::World& world) {
    BuildDemoWorld(world, options);
    BuildDemoUi(world);
  });
}

}  // namespace App
