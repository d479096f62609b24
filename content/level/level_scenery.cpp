// The level's world around the play: ground, camp, scenery, camera and sun.
//
// The ground's collider and walkable surface are the level's own; what the ground, its rim, the land
// around, the camp and the props look like belongs to the visual theme. With themes configured
// (VisualConfig lists ThemeVisual assets) the level builds that look once per theme, under
// "Theme <ID>" objects that show only while their theme is selected (VisualVariant), and LevelTheme
// sets the theme's sky, fog and camera background. Without themes the level's own colours are used.

#include <cmath>
#include <memory>
#include <vector>

#include "content/level/level_builder_parts.h"
#include "content/level/level_theme.h"
#include "content/meta/theme_visual.h"
#include "content/templates/palette.h"
#include "content/templates/template_parts.h"
#include "meta/skins/skybox_handler.h"
#include "meta/skins/visual_config.h"
#include "meta/skins/visual_manager.h"
#include "meta/skins/visual_variant.h"
#include "platform/camera/camera.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/rendering/light.h"
#include "platform/rendering/skybox.h"
#include "platform/scene/world.h"

namespace Content::Level {

namespace {

using Engine::PrimitiveShape;
using Engine::Vector3;
using Meta::PropStyle;
using Meta::ThemeVisual;
using Templates::AddMesh;

/// How far the land around the ground reaches, in every direction.
constexpr float kSurroundSize = 140.0f;
/// Width of the rim that frames the drawable ground.
constexpr float kRim = 0.5f;
/// How far agents keep from the ground's edges.
constexpr float kAgentRadius = 0.3f;

/// The colours one look of the level is built in.
struct Look {
  Meta::ThemeGround ground;
  Meta::ThemeScenery scenery;
};

/// The ground's collider and walkable surface, shared by every look.
void BuildGround(Engine::GameObject& root, const LevelDesign& design, LevelParts& parts) {
  const Engine::Vector2 size = design.Ground.Size;
  Engine::GameObject& ground = root.world().CreateObject("Ground", &root.transform(), {0.0f, -0.5f, 0.0f});
  ground.SetLayer(kGroundLayer);
  ground.AddComponent<Engine::BoxCollider>(Vector3{size.x, 1.0f, size.y});
  auto& surface = ground.AddComponent<Engine::NavSurface>();
  surface.SetArea({{0.0f, -0.5f, 0.0f}, {size.x * 0.5f, 0.5f, size.y * 0.5f}});
  surface.SetAgentRadius(kAgentRadius);
  parts.ground = &ground;

  // The land around: it catches thrown bodies, and the drawing ray never sees it (other layer).
  Engine::GameObject& surround = root.world().CreateObject("Surround", &root.transform(), {0.0f, -1.3f, 0.0f});
  surround.AddComponent<Engine::BoxCollider>(Vector3{kSurroundSize, 1.0f, kSurroundSize});
}

void BuildGroundLook(Engine::GameObject& look, const LevelDesign& design, const Meta::ThemeGround& colours) {
  const Engine::Vector2 size = design.Ground.Size;
  AddMesh(look, "Surface", PrimitiveShape::Box, {0.0f, -0.5f, 0.0f}, {size.x, 1.0f, size.y}, colours.Color);
  // The rim sits a hair below the ground's top, so only its border shows.
  AddMesh(look, "GroundEdge", PrimitiveShape::Box, {0.0f, -0.52f, 0.0f},
          {size.x + 2.0f * kRim, 1.0f, size.y + 2.0f * kRim}, colours.EdgeColor);
  AddMesh(look, "Land", PrimitiveShape::Box, {0.0f, -1.3f, 0.0f}, {kSurroundSize, 1.0f, kSurroundSize},
          colours.SurroundColor);
}

void BuildCamp(Engine::GameObject& look, const LevelDesign& design, Engine::Color pad) {
  const Engine::Bounds box = design.GatheringBounds();
  Engine::GameObject& camp = look.world().CreateObject("Camp", &look.transform(), {box.center.x, 0.0f, box.center.z});
  AddMesh(camp, "Pad", PrimitiveShape::Box, {0.0f, 0.01f, 0.0f}, {box.Size().x, 0.02f, box.Size().z}, pad);
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      AddMesh(camp, "Post", PrimitiveShape::Cylinder, {x * box.extents.x, 0.45f, z * box.extents.z},
              {0.18f, 0.45f, 0.18f}, Palette::Fence);
}

void AddStone(Engine::GameObject& prop, float grow, Engine::Color color) {
  AddMesh(prop, "Stone", PrimitiveShape::Sphere, {0.0f, 0.3f * grow, 0.0f}, {1.4f * grow, 0.8f * grow, 1.1f * grow},
          color);
}

/// A leafy tree: a trunk and a round crown.
void AddTree(Engine::GameObject& prop, float grow, const Meta::ThemeScenery& s) {
  AddMesh(prop, "Trunk", PrimitiveShape::Cylinder, {0.0f, 0.7f * grow, 0.0f}, {0.35f, 0.7f * grow, 0.35f}, s.Trunk);
  AddMesh(prop, "Crown", PrimitiveShape::Sphere, {0.0f, 2.0f * grow, 0.0f}, Vector3{1.9f * grow}, s.Crown);
  if (s.Accent.a > 0.0f)
    AddMesh(prop, "Blossom", PrimitiveShape::Sphere, {0.5f * grow, 2.5f * grow, -0.4f * grow}, Vector3{0.45f * grow},
            s.Accent);
}

/// A cactus: a column with two raised arms.
void AddCactus(Engine::GameObject& prop, float grow, const Meta::ThemeScenery& s) {
  AddMesh(prop, "Column", PrimitiveShape::Capsule, {0.0f, 1.3f * grow, 0.0f}, {0.55f, 1.3f * grow, 0.55f}, s.Crown);
  for (float side : {-1.0f, 1.0f}) {
    AddMesh(prop, "Elbow", PrimitiveShape::Box, {side * 0.5f, 1.1f * grow, 0.0f}, {0.5f, 0.28f, 0.28f}, s.Crown);
    AddMesh(prop, "Arm", PrimitiveShape::Capsule, {side * 0.72f, 1.55f * grow, 0.0f}, {0.3f, 0.45f, 0.3f}, s.Crown);
  }
}

/// A pine: a trunk under three stacked cones of needles (flattened cylinders), capped with snow.
void AddPine(Engine::GameObject& prop, float grow, const Meta::ThemeScenery& s) {
  AddMesh(prop, "Trunk", PrimitiveShape::Cylinder, {0.0f, 0.5f * grow, 0.0f}, {0.3f, 0.5f * grow, 0.3f}, s.Trunk);
  for (int tier = 0; tier < 3; ++tier) {
    const float width = (1.9f - 0.5f * static_cast<float>(tier)) * grow;
    const float y = (1.2f + 0.75f * static_cast<float>(tier)) * grow;
    AddMesh(prop, "Needles", PrimitiveShape::Cylinder, {0.0f, y, 0.0f}, {width, 0.32f * grow, width}, s.Crown);
    if (s.Accent.a > 0.0f)
      AddMesh(prop, "Snow", PrimitiveShape::Cylinder, {0.0f, y + 0.3f * grow, 0.0f},
              {width * 0.7f, 0.08f * grow, width * 0.7f}, s.Accent);
  }
}

/// A prop at `position`; `variant` picks a stone or the style's plant, and its size.
void AddProp(Engine::GameObject& scenery, Vector3 position, int variant, const Meta::ThemeScenery& s) {
  const bool stone = variant % 4 == 3;
  Engine::GameObject& prop = scenery.world().CreateObject(stone ? "Rock" : "Plant", &scenery.transform(), position);
  const float grow = 0.8f + 0.15f * static_cast<float>(variant % 3);
  if (stone) {
    AddStone(prop, grow, s.Rock);
    return;
  }
  switch (s.Style) {
    case PropStyle::Cacti: AddCactus(prop, grow, s); break;
    case PropStyle::Pines: AddPine(prop, grow, s); break;
    default: AddTree(prop, grow, s); break;
  }
}

/// Props in two rows along the sides and one beyond the far edge, in a fixed pattern.
void BuildProps(Engine::GameObject& look, const LevelDesign& design, const Meta::ThemeScenery& s) {
  Engine::GameObject& scenery = look.world().CreateObject("Scenery", &look.transform(), {0.0f, -0.8f, 0.0f});
  const float halfX = design.Ground.Size.x * 0.5f;
  const float halfZ = design.Ground.Size.y * 0.5f;
  int variant = 0;
  for (float z = -halfZ; z <= halfZ + 0.01f; z += 3.2f)
    for (float side : {-1.0f, 1.0f}) {
      const float jitter = 0.6f * static_cast<float>((variant * 7) % 5) / 4.0f;
      AddProp(scenery, {side * (halfX + 1.8f + jitter), 0.0f, z + jitter}, variant++, s);
    }
  for (float x = -halfX; x <= halfX + 0.01f; x += 3.0f, ++variant)
    AddProp(scenery, {x + 0.7f * static_cast<float>(variant % 3), 0.0f, halfZ + 2.2f}, variant, s);
}

void BuildLook(Engine::GameObject& look, const LevelDesign& design, const Look& colours) {
  BuildGroundLook(look, design, colours.ground);
  BuildCamp(look, design, colours.ground.CampColor);
  BuildProps(look, design, colours.scenery);
}

/// The look of a level without themes: its own colours and the default scenery.
Look LevelLook(const LevelDesign& design) {
  Look look;
  look.ground.Color = design.Ground.Color;
  look.ground.EdgeColor = design.Ground.EdgeColor;
  look.ground.SurroundColor = design.Ground.SurroundColor;
  look.ground.CampColor = design.Gathering.Color;
  return look;
}

/// The themes VisualConfig lists, in order.
std::vector<std::shared_ptr<ThemeVisual>> Themes() {
  std::vector<std::shared_ptr<ThemeVisual>> themes;
  for (const auto& visual : Main::Meta::Skins::VisualConfig::Instance()._allVisualVatiantsInGame)
    if (auto theme = std::dynamic_pointer_cast<ThemeVisual>(visual.Get())) themes.push_back(std::move(theme));
  return themes;
}

void BuildLooks(Engine::GameObject& root, const LevelDesign& design) {
  const auto themes = Themes();
  if (themes.empty()) {
    BuildLook(root.world().CreateObject("Look", &root.transform()), design, LevelLook(design));
    return;
  }
  const auto selected = Main::Meta::Skins::VisualManager::SelectedVisual();
  for (const auto& theme : themes) {
    Engine::GameObject& look = root.world().CreateObject("Theme " + theme->ID, &root.transform());
    BuildLook(look, design, {theme->Ground, theme->Scenery});
    look.AddComponent<Main::Meta::Skins::VisualVariant>(std::shared_ptr<Main::Meta::Skins::VisualData>(theme));
    // Only the selected look is drawn from the first frame on; the variant keeps it so.
    look.SetActive(theme == selected);
  }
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
  auto& sky = cameraObject.AddComponent<Engine::Skybox>();
  auto& skyHandler = cameraObject.AddComponent<Main::Meta::Skins::SkyboxHandler>();
  skyHandler.SetSky(&sky);
  LevelTheme::Settings theme;
  theme.camera = &camera;
  theme.sky = &skyHandler;
  root.AddComponent<LevelTheme>(theme);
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
  BuildLooks(root, design);
  BuildCameraAndSun(root, design, parts);
}

}  // namespace Content::Level
