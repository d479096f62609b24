// The level's world around the play: ground, camp, scenery, camera and sun.
//
// The ground's collider and walkable surface, the camp's posts and banners are the level's own; what
// the ground, its rim, the land around, the camp's pad and the props look like belongs to the visual
// theme. With themes configured (VisualConfig lists ThemeVisual assets) the level builds that look once
// per theme, under "Theme <ID>" objects that show only while their theme is selected (VisualVariant),
// and LevelTheme sets the theme's sky, fog, camera background and road colours. Without themes the
// level's own colours are used.

#include <cmath>
#include <memory>
#include <vector>

#include "content/level/level_builder_parts.h"
#include "content/level/level_theme.h"
#include "content/meta/theme_visual.h"
#include "content/templates/game_templates.h"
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
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "toolkit/camera/camera_manager.h"
#include "toolkit/camera/camera_parts.h"
#include "toolkit/camera/camera_state_switcher.h"
#include "toolkit/triggers/actions/composite_actions.h"
#include "toolkit/triggers/actions/object_actions.h"
#include "toolkit/triggers/actions/play_sound_action.h"
#include "toolkit/triggers/actions/timed_actions.h"
#include "toolkit/triggers/conditions.h"
#include "toolkit/triggers/physical_triggers.h"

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
  Engine::GameObject& surround =
      root.world().CreateObject("Surround", &root.transform(), {0.0f, -1.3f, 0.0f});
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

/// The camp's banners fly until the first enemy sets off, then they are struck: a trigger volume at
/// the road's first point (which every enemy crosses, one at a time) fires, once, the switch of the
/// raised banners for the struck ones.
void AddCampBanners(Engine::GameObject& camp, const Engine::Bounds& box, Vector3 gateLocal) {
  using namespace Utils::Triggers::Actions;
  Engine::GameObject& raised = camp.world().CreateObject("BannersRaised", &camp.transform());
  Engine::GameObject& struck = camp.world().CreateObject("BannersStruck", &camp.transform());
  for (float x : {-1.0f, 1.0f}) {
    const Vector3 post{x * box.extents.x, 0.0f, -box.extents.z};
    AddMesh(raised, "Banner", PrimitiveShape::Box, post + Vector3{0.0f, 1.25f, 0.0f}, {0.06f, 0.9f, 0.06f},
            Palette::Fence);
    AddMesh(raised, "Cloth", PrimitiveShape::Box, post + Vector3{-x * 0.32f, 1.5f, 0.0f},
            {0.6f, 0.38f, 0.04f}, Palette::Flag);
    AddMesh(struck, "Cloth", PrimitiveShape::Box, post + Vector3{0.0f, 0.08f, 0.3f}, {0.6f, 0.04f, 0.4f},
            Palette::Flag);
  }
  struck.SetActive(false);

  Engine::GameObject& gate =
      camp.world().CreateObject("Gate", &camp.transform(), gateLocal + Vector3{0.0f, 1.0f, 0.0f});
  gate.SetLayer(Engine::kIgnoreRaycastLayer);
  gate.AddComponent<Engine::BoxCollider>(Vector3{1.6f, 2.0f, 1.6f});
  auto& lower = gate.AddComponent<SetActiveAction>();
  lower.SetObject(&raised);
  lower.SetValue(false);
  auto& show = gate.AddComponent<SetActiveAction>();
  show.SetObject(&struck);
  show.SetValue(true);
  auto& both = gate.AddComponent<SeriesAction>();
  both.SetActions({&lower, &show});
  auto& once = gate.AddComponent<OnceAction>();
  once.SetAction(&both);
  auto& enemy = gate.AddComponent<Utils::TriggerAction::Conditions::ColliderTagCondition>();
  enemy.SetTargetTag(std::string(Templates::kEnemyTag));
  auto& trigger = gate.AddComponent<Utils::TriggerAction::ColliderTriggerEnterTrigger>();
  trigger.SetConditions({&enemy});
  trigger.Action = &once;
}

/// The camp's posts and banners, shared by every look (its pad is the look's).
void BuildCamp(Engine::GameObject& root, const LevelDesign& design) {
  const Engine::Bounds box = design.GatheringBounds();
  Engine::GameObject& camp =
      root.world().CreateObject("Camp", &root.transform(), {box.center.x, 0.0f, box.center.z});
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      AddMesh(camp, "Post", PrimitiveShape::Cylinder, {x * box.extents.x, 0.45f, z * box.extents.z},
              {0.18f, 0.45f, 0.18f}, Palette::Fence);
  const Vector3 roadStart = design.Road.Start.empty() ? box.center : design.Road.Start.front();
  AddCampBanners(camp, box, {roadStart.x - box.center.x, 0.0f, roadStart.z - box.center.z});
}

void BuildCampPad(Engine::GameObject& look, const LevelDesign& design, Engine::Color pad) {
  const Engine::Bounds box = design.GatheringBounds();
  AddMesh(look, "CampPad", PrimitiveShape::Box, {box.center.x, 0.01f, box.center.z},
          {box.Size().x, 0.02f, box.Size().z}, pad);
}

/// A thrown body that strikes a tree shakes leaves out of its crown, with a thud (no more often than
/// every quarter second).
void AddTreeReaction(Engine::GameObject& tree, Engine::GameObject& crown, float grow) {
  using namespace Utils::Triggers::Actions;
  auto& collider = tree.AddComponent<Engine::BoxCollider>(Vector3{1.4f * grow, 2.9f * grow, 1.4f * grow});
  collider.SetCenter({0.0f, 1.45f * grow, 0.0f});
  auto& thud = crown.AddComponent<Main::SoundSystem::Utils::PlaySoundAction>();
  thud.SetClipName("EnemyHit");
  auto& leaves = crown.AddComponent<SpawnTemplateAction>();
  leaves.SetTemplate(Engine::Templates::Get(Templates::kLeaves));
  leaves.IsTemporary = true;
  leaves.TemporaryLifespan = 1.0f;
  auto& both = crown.AddComponent<SeriesAction>();
  both.SetActions({&thud, &leaves});
  auto& cooldown = crown.AddComponent<CooldownAction>();
  cooldown.Delay = 0.25f;
  cooldown.SetAction(&both);
  auto& enemy = tree.AddComponent<Utils::TriggerAction::Conditions::ColliderTagCondition>();
  enemy.SetTargetTag(std::string(Templates::kEnemyTag));
  auto& trigger = tree.AddComponent<Utils::TriggerAction::CollisionEnterTrigger>();
  trigger.SetConditions({&enemy});
  trigger.Action = &cooldown;
}

void AddStone(Engine::GameObject& prop, float grow, Engine::Color color) {
  AddMesh(prop, "Stone", PrimitiveShape::Sphere, {0.0f, 0.3f * grow, 0.0f},
          {1.4f * grow, 0.8f * grow, 1.1f * grow}, color);
}

/// A leafy tree: a trunk and a round crown.
void AddTree(Engine::GameObject& prop, float grow, const Meta::ThemeScenery& s) {
  AddMesh(prop, "Trunk", PrimitiveShape::Cylinder, {0.0f, 0.7f * grow, 0.0f}, {0.35f, 0.7f * grow, 0.35f},
          s.Trunk);
  Engine::GameObject& crown = AddMesh(prop, "Crown", PrimitiveShape::Sphere, {0.0f, 2.0f * grow, 0.0f},
                                      Vector3{1.9f * grow}, s.Crown);
  AddTreeReaction(prop, crown, grow);
  if (s.Accent.a > 0.0f)
    AddMesh(prop, "Blossom", PrimitiveShape::Sphere, {0.5f * grow, 2.5f * grow, -0.4f * grow},
            Vector3{0.45f * grow}, s.Accent);
}

/// A cactus: a column with two raised arms; a thrown body shakes it as it does a tree.
void AddCactus(Engine::GameObject& prop, float grow, const Meta::ThemeScenery& s) {
  Engine::GameObject& column = AddMesh(prop, "Column", PrimitiveShape::Capsule, {0.0f, 1.3f * grow, 0.0f},
                                       {0.55f, 1.3f * grow, 0.55f}, s.Crown);
  AddTreeReaction(prop, column, grow);
  for (float side : {-1.0f, 1.0f}) {
    AddMesh(prop, "Elbow", PrimitiveShape::Box, {side * 0.5f, 1.1f * grow, 0.0f}, {0.5f, 0.28f, 0.28f},
            s.Crown);
    AddMesh(prop, "Arm", PrimitiveShape::Capsule, {side * 0.72f, 1.55f * grow, 0.0f}, {0.3f, 0.45f, 0.3f},
            s.Crown);
  }
}

/// A pine: a trunk under three stacked cones of needles (flattened cylinders), capped with snow; a
/// thrown body shakes it as it does a tree.
void AddPine(Engine::GameObject& prop, float grow, const Meta::ThemeScenery& s) {
  AddMesh(prop, "Trunk", PrimitiveShape::Cylinder, {0.0f, 0.5f * grow, 0.0f}, {0.3f, 0.5f * grow, 0.3f},
          s.Trunk);
  for (int tier = 0; tier < 3; ++tier) {
    const float width = (1.9f - 0.5f * static_cast<float>(tier)) * grow;
    const float y = (1.2f + 0.75f * static_cast<float>(tier)) * grow;
    Engine::GameObject& needles = AddMesh(prop, "Needles", PrimitiveShape::Cylinder, {0.0f, y, 0.0f},
                                          {width, 0.32f * grow, width}, s.Crown);
    if (tier == 2) AddTreeReaction(prop, needles, grow);
    if (s.Accent.a > 0.0f)
      AddMesh(prop, "Snow", PrimitiveShape::Cylinder, {0.0f, y + 0.3f * grow, 0.0f},
              {width * 0.7f, 0.08f * grow, width * 0.7f}, s.Accent);
  }
}

/// A prop at `position`; `variant` picks a stone or the style's plant, and its size.
void AddProp(Engine::GameObject& scenery, Vector3 position, int variant, const Meta::ThemeScenery& s) {
  const bool stone = variant % 4 == 3;
  Engine::GameObject& prop =
      scenery.world().CreateObject(stone ? "Rock" : "Plant", &scenery.transform(), position);
  const float grow = 0.8f + 0.15f * static_cast<float>(variant % 3);
  if (stone) {
    AddStone(prop, grow, s.Rock);
    return;
  }
  switch (s.Style) {
    case PropStyle::Cacti:
      AddCactus(prop, grow, s);
      break;
    case PropStyle::Pines:
      AddPine(prop, grow, s);
      break;
    default:
      AddTree(prop, grow, s);
      break;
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
  BuildCampPad(look, design, colours.ground.CampColor);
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
    look.AddComponent<Main::Meta::Skins::VisualVariant>(
        std::shared_ptr<Main::Meta::Skins::VisualData>(theme));
    // Only the selected look is drawn from the first frame on; the variant keeps it so.
    look.SetActive(theme == selected);
  }
}

/// The point of the ground (y = 0) the camera looks at, or the point below it when it looks up.
Vector3 Focus(const CameraData& view) {
  const Vector3 forward = Engine::FromEuler(view.Euler.x, view.Euler.y, view.Euler.z) * Engine::Axis::Forward;
  if (forward.y >= -1e-3f) return {view.Position.x, 0.0f, view.Position.z};
  return view.Position + forward * (-view.Position.y / forward.y);
}

/// The camera rig: it follows a fixed point of the level at the designed offset (the level's state)
/// and shakes for a moment on the grenade's blast (the shake state, which hands back by itself).
void BuildCameraAndSun(Engine::GameObject& root, const LevelDesign& design, LevelParts& parts) {
  using namespace Toolkit::Cameras;
  const CameraData& view = design.Camera;
  const Vector3 focus = Focus(view);
  Engine::GameObject& focusObject = root.world().CreateObject("CameraFocus", &root.transform(), focus);

  auto level = std::make_shared<FollowCameraState>();
  level->offset = view.Position - focus;
  level->fov = view.FieldOfView;
  level->transitionTime = 0.0f;  // the rig stands in place from the first frame
  auto shake = std::make_shared<ShakeCameraState>();
  shake->offset = level->offset;
  shake->fov = view.FieldOfView;
  shake->smoothSpeed = 0.7f;
  shake->transitionTime = 0.05f;
  shake->amplitude = 0.55f;
  shake->duration = 0.4f;

  Engine::GameObject& rig = root.world().CreateObject("CameraRig", &root.transform(), view.Position);
  auto& manager = rig.AddComponent<CameraManager>();
  auto& states = rig.AddComponent<CameraStateSwitcher>();
  states.SetStates({level});
  rig.AddComponent<CameraMover>();

  Engine::GameObject& cameraObject = rig.world().CreateObject("Main Camera", &rig.transform());
  cameraObject.SetTag(std::string(Engine::Camera::kMainCameraTag));
  cameraObject.transform().SetRotation(Engine::FromEuler(view.Euler.x, view.Euler.y, view.Euler.z));
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.SetFieldOfView(view.FieldOfView);
  camera.SetFarClipPlane(300.0f);
  camera.SetBackgroundColor(view.Background);
  cameraObject.AddComponent<CameraHolder>().SetMain(&camera);
  auto& sky = cameraObject.AddComponent<Engine::Skybox>();
  auto& skyHandler = cameraObject.AddComponent<Main::Meta::Skins::SkyboxHandler>();
  skyHandler.SetSky(&sky);
  LevelTheme::Settings theme;
  theme.camera = &camera;
  theme.sky = &skyHandler;
  root.AddComponent<LevelTheme>(theme);
  manager.Reset();
  manager.SetTarget(focusObject.transform());
  parts.camera = &camera;
  parts.cameraStates = &states;
  parts.cameraShake = shake;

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
  BuildLooks(root, design);
  BuildCameraAndSun(root, design, parts);
}

}  // namespace Content::Level
