// The level's world around the play: ground, camp, scenery, camera and sun.

#include <cmath>

#include "content/level/level_builder_parts.h"
#include "content/templates/palette.h"
#include "content/templates/template_parts.h"
#include "platform/camera/camera.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/rendering/light.h"
#include "platform/scene/world.h"

namespace Content::Level {

namespace {

using Engine::PrimitiveShape;
using Engine::Vector3;
using Templates::AddMesh;

/// How far the land around the ground reaches, in every direction.
constexpr float kSurroundSize = 140.0f;
/// Width of the rim that frames the drawable ground.
constexpr float kRim = 0.5f;
/// How far agents keep from the ground's edges.
constexpr float kAgentRadius = 0.3f;

void BuildGround(Engine::GameObject& root, const LevelDesign& design, LevelParts& parts) {
  const Engine::Vector2 size = design.Ground.Size;
  Engine::GameObject& ground = root.world().CreateObject("Ground", &root.transform(), {0.0f, -0.5f, 0.0f});
  ground.SetLayer(kGroundLayer);
  ground.AddComponent<Engine::BoxCollider>(Vector3{size.x, 1.0f, size.y});
  AddMesh(ground, "Surface", PrimitiveShape::Box, {}, {size.x, 1.0f, size.y}, design.Ground.Color);
  auto& surface = ground.AddComponent<Engine::NavSurface>();
  surface.SetArea({{0.0f, -0.5f, 0.0f}, {size.x * 0.5f, 0.5f, size.y * 0.5f}});
  surface.SetAgentRadius(kAgentRadius);
  parts.ground = &ground;

  // The rim sits a hair below the ground's top, so only its border shows.
  AddMesh(root, "GroundEdge", PrimitiveShape::Box, {0.0f, -0.52f, 0.0f},
          {size.x + 2.0f * kRim, 1.0f, size.y + 2.0f * kRim}, design.Ground.EdgeColor);

  // The land around: it catches thrown bodies, and the drawing ray never sees it (other layer).
  Engine::GameObject& surround =
      root.world().CreateObject("Surround", &root.transform(), {0.0f, -1.3f, 0.0f});
  surround.AddComponent<Engine::BoxCollider>(Vector3{kSurroundSize, 1.0f, kSurroundSize});
  AddMesh(surround, "Land", PrimitiveShape::Box, {}, {kSurroundSize, 1.0f, kSurroundSize}, design.Ground.SurroundColor);
}

void BuildCamp(Engine::GameObject& root, const LevelDesign& design) {
  const Engine::Bounds box = design.GatheringBounds();
  Engine::GameObject& camp =
      root.world().CreateObject("Camp", &root.transform(), {box.center.x, 0.0f, box.center.z});
  AddMesh(camp, "Pad", PrimitiveShape::Box, {0.0f, 0.01f, 0.0f}, {box.Size().x, 0.02f, box.Size().z},
          design.Gathering.Color);
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      AddMesh(camp, "Post", PrimitiveShape::Cylinder, {x * box.extents.x, 0.45f, z * box.extents.z},
              {0.18f, 0.45f, 0.18f}, Palette::Fence);
}

/// A tree or a rock at `position`; `variant` picks which and its size.
void AddProp(Engine::GameObject& scenery, Vector3 position, int variant) {
  Engine::GameObject& prop =
      scenery.world().CreateObject(variant % 4 == 3 ? "Rock" : "Tree", &scenery.transform(), position);
  const float grow = 0.8f + 0.15f * static_cast<float>(variant % 3);
  if (variant % 4 == 3) {
    AddMesh(prop, "Stone", PrimitiveShape::Sphere, {0.0f, 0.3f * grow, 0.0f}, {1.4f * grow, 0.8f * grow, 1.1f * grow},
            Palette::Rock);
    return;
  }
  AddMesh(prop, "Trunk", PrimitiveShape::Cylinder, {0.0f, 0.7f * grow, 0.0f}, {0.35f, 0.7f * grow, 0.35f},
          Palette::TreeTrunk);
  AddMesh(prop, "Crown", PrimitiveShape::Sphere, {0.0f, 2.0f * grow, 0.0f}, Vector3{1.9f * grow}, Palette::TreeCrown);
}

/// Trees and rocks in two rows along the sides and one beyond the far edge, in a fixed pattern.
void BuildProps(Engine::GameObject& root, const LevelDesign& design) {
  Engine::GameObject& scenery = root.world().CreateObject("Scenery", &root.transform(), {0.0f, -0.8f, 0.0f});
  const float halfX = design.Ground.Size.x * 0.5f;
  const float halfZ = design.Ground.Size.y * 0.5f;
  int variant = 0;
  for (float z = -halfZ; z <= halfZ + 0.01f; z += 3.2f)
    for (float side : {-1.0f, 1.0f}) {
      const float jitter = 0.6f * static_cast<float>((variant * 7) % 5) / 4.0f;
      AddProp(scenery, {side * (halfX + 1.8f + jitter), 0.0f, z + jitter}, variant++);
    }
  for (float x = -halfX; x <= halfX + 0.01f; x += 3.0f, ++variant)
    AddProp(scenery, {x + 0.7f * static_cast<float>(variant % 3), 0.0f, halfZ + 2.2f}, variant);
}

void BuildCameraAndSun(Engine::GameObject& root, const LevelDesign& design, LevelParts& parts) {
  const CameraData& view = design.Camera;
  Engine::GameObject& cameraObject = root.world().CreateObject("Main Camera", &root.transform());
  cameraObject.SetTag(std::string(Engine::Camera::kMainCameraTag));
  cameraObject.transform().SetPositionAndRotation(view.Position,
                                                  Engine::FromEuler(view.Euler.x, view.Euler.y, view.Euler.z));
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.SetFieldOfView(view.FieldOfView);
  camera.SetFarClipPlane(300.0f);
  camera.SetBackgroundColor(view.Background);
  parts.camera = &camera;

  const LightData& sun = design.Light;
  Engine::GameObject& sunObject = root.world().CreateObject("Sun", &root.transform());
  sunObject.transform().SetRotation(Engine::FromEuler(sun.Euler.x, sun.Euler.y, sun.Euler.z));
  auto& light = sunObject.AddComponent<Engine::Light>(Engine::LightType::Directional);
  light.SetColor(sun.Color);
  light.SetIntensity(sun.Intensity);
  light.SetShadows(true);
}

}  // namespace

void BuildScenery(Engine::GameObject& root, const LevelDesign& design, LevelParts& parts) {
  BuildGround(root, design, parts);
  BuildCamp(root, design);
  BuildProps(root, design);
  BuildCameraAndSun(root, design, parts);
}

}  // namespace Content::Level
