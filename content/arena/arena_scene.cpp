/*
 * Builds the arena scene in code and handles the switch between it and the main game.
 * RegisterArena stores BuildArenaScene under the scene's name; when the scene loads, that function
 * lays out the floor, then the player, then the camera, pillars, director and HUD, which all need
 * the player. The StartGame event goes out last, when its listeners stand. One constant design
 * feeds the builders and the templates, so sizes and tuning agree. SwitchGame goes the other way:
 * it clears pause and time scale, then queues the next scene.
 */
#include "content/arena/arena_scene.h"

#include <memory>
#include <string>

#include "audio/configuration/sound_config.h"
#include "audio/core/sound_scene.h"
#include "content/arena/arena_director.h"
#include "content/arena/arena_hud.h"
#include "content/arena/arena_player.h"
#include "content/arena/arena_templates.h"
#include "content/scenes/game_scenes.h"
#include "content/templates/palette.h"
#include "content/templates/template_parts.h"
#include "framework/core/game_state_handler.h"
#include "framework/core/player.h"
#include "framework/events/event_manager.h"
#include "framework/game/game_logic.h"
#include "modules/obstacles/dynamic_obstacle.h"
#include "modules/trajectory/trajectory_display.h"
#include "platform/camera/camera.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/registry/registry.h"
#include "platform/rendering/light.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "toolkit/camera/camera_manager.h"
#include "toolkit/camera/camera_parts.h"
#include "toolkit/camera/camera_state.h"
#include "toolkit/camera/camera_state_switcher.h"
#include "toolkit/damage/damageable.h"
#include "toolkit/fading/fadeable.h"
#include "toolkit/input/input_providers.h"

namespace Content::Arena {

namespace {

using Engine::PrimitiveShape;
using Engine::Vector3;
using Misc::Entities::DynamicObstacles::AutoModeLoopType;
using Misc::Entities::DynamicObstacles::DynamicObstacle;
using Templates::AddMesh;

// Lives as long as the program, so the reference Design() hands out stays valid across scene
// loads.
const ArenaDesign kDesign{};
constexpr Engine::Color kFloor{0.46f, 0.62f, 0.40f, 1.0f};
constexpr Engine::Color kSky{0.56f, 0.74f, 0.92f, 1.0f};

/// A static box: collider, mesh, and a hole in the walkable floor.
Engine::GameObject& AddWall(Engine::World& world, const char* name, Vector3 center, Vector3 size,
                            Engine::Color color) {
  // Collider, navigation hole and mesh share one size and centre, so what is seen, what blocks and
  // what paths avoid stay the same box.
  Engine::GameObject& wall = world.CreateObject(name, nullptr, center);
  wall.AddComponent<Engine::BoxCollider>(size);
  wall.AddComponent<Engine::NavObstacle>(size);
  AddMesh(wall, "Mesh", PrimitiveShape::Box, {}, size, color);
  return wall;
}

/// A kinematic obstacle driven by `settings`: a sliding block (it also carves the floor) or a blade.
void AddObstacle(Engine::World& world, const char* name, Vector3 center, Vector3 size, Engine::Color color,
                 DynamicObstacle::Settings settings, bool carves) {
  // The body comes before the DynamicObstacle, which takes a reference to it. Being kinematic, it
  // is moved by its driver and is not pushed aside by whatever it hits.
  Engine::GameObject& object = world.CreateObject(name, nullptr, center);
  object.AddComponent<Engine::BoxCollider>(size);
  auto& body = object.AddComponent<Engine::Rigidbody>();
  body.SetIsKinematic(true);
  // The blades pass false: they leave no hole in the walkable floor, so paths may lead through
  // their sweep.
  if (carves) object.AddComponent<Engine::NavObstacle>(size);
  AddMesh(object, "Mesh", PrimitiveShape::Box, {}, size, color);
  object.AddComponent<DynamicObstacle>(body, std::move(settings));
}

// The ground box is 1 high and centred at -0.5, so its top is y = 0, the height the other objects
// are placed from. With h = 10 it reaches 12 units from the middle, while the walls stand between
// 10 and 11, so no gap opens under them.
void BuildFloor(Engine::World& world) {
  const float h = kDesign.halfSize;
  Engine::GameObject& ground = world.CreateObject("Ground", nullptr, {0, -0.5f, 0});
  ground.AddComponent<Engine::BoxCollider>(Vector3(2 * h + 4, 1, 2 * h + 4));
  AddMesh(ground, "Floor", PrimitiveShape::Box, {}, {2 * h + 4, 1, 2 * h + 4}, kFloor);
  // The walkable area is built from h alone and leaves out the rim of ground beneath and beyond
  // the walls.
  ground.AddComponent<Engine::NavSurface>().SetArea(Engine::Bounds{{0, -0.5f, 0}, {h, 0.5f, h}});
  // The north and south walls are 2h + 2 long and cover the corners; the east and west ones are 2h
  // long and fit between them. Shortening the first pair would open the corners.
  AddWall(world, "WallNorth", {0, 0.5f, h + 0.5f}, {2 * h + 2, 1, 1}, Palette::Rock);
  AddWall(world, "WallSouth", {0, 0.5f, -h - 0.5f}, {2 * h + 2, 1, 1}, Palette::Rock);
  AddWall(world, "WallEast", {h + 0.5f, 0.5f, 0}, {1, 1, 2 * h}, Palette::Rock);
  AddWall(world, "WallWest", {-h - 0.5f, 0.5f, 0}, {1, 1, 2 * h}, Palette::Rock);
  using Misc::Entities::DynamicObstacles::Moving;
  using Misc::Entities::DynamicObstacles::Rotating;
  // A height of 1.5 centred at 0.75 puts the block's underside exactly on the floor; change the
  // two together.
  AddObstacle(world, "SlidingBlockA", {-5, 0.75f, 4}, {2, 1.5f, 2}, Palette::BaseWall,
              {std::make_shared<Moving>(Vector3(-2.5f, 0, 0), Vector3(2.5f, 0, 0)), 0.25f}, true);
  AddObstacle(world, "SlidingBlockB", {5, 0.75f, -4}, {2, 1.5f, 2}, Palette::BaseWall,
              {std::make_shared<Moving>(Vector3(0, 0, -2.5f), Vector3(0, 0, 2.5f)), 0.3f, true,
               AutoModeLoopType::PingPong},
              true);
  // Centred at 0.4 and 0.3 thick, a blade fills heights 0.25 to 0.55, low enough to meet the
  // player's capsule. It is 4 long and turns about its middle, so it sweeps a circle of radius 2.
  // BladeB has the opposite axis and spins the other way.
  AddObstacle(world, "BladeA", {6, 0.4f, 6}, {4, 0.3f, 0.3f}, Palette::BaseGun,
              {std::make_shared<Rotating>(Vector3(0, 1, 0)), 0.35f, true, AutoModeLoopType::Repeat, false},
              false);
  AddObstacle(world, "BladeB", {-6, 0.4f, -6}, {4, 0.3f, 0.3f}, Palette::BaseGun,
              {std::make_shared<Rotating>(Vector3(0, -1, 0)), 0.45f, true, AutoModeLoopType::Repeat, false},
              false);
}

/// Pillars between the camera and the floor's south side: they fade while the player is behind them.
void BuildOccluders(Engine::World& world, Engine::GameObject& player) {
  // The pillars hang under one group that also carries the fading components. Keep the order:
  // pillars with their renderers first, then the provider, then the controller, which is reset
  // before Enable gives it the player to follow.
  Engine::GameObject& group = world.CreateObject("Occluders");
  for (float x : {-6.0f, 0.0f, 6.0f}) {
    // A pillar is 1 deep and centred 1.5 from the south wall's inner face, which leaves a lane 1
    // wide behind it. The player's capsule is 0.8 wide and just fits.
    Engine::GameObject& pillar =
        world.CreateObject("Pillar", &group.transform(), {x, 1.5f, -kDesign.halfSize + 1.5f});
    pillar.AddComponent<Engine::BoxCollider>(Vector3(1, 3, 1));
    pillar.AddComponent<Engine::NavObstacle>(Vector3(1, 3, 1));
    AddMesh(pillar, "Mesh", PrimitiveShape::Box, {}, {1, 3, 1}, Palette::TowerStone);
    pillar.AddComponent<Misc::Fadeable::FadeableRenderer>().Reset();
  }
  group.AddComponent<Misc::Fadeable::LevelFadeableProvider>().Reset();
  auto& controller = group.AddComponent<Misc::Fadeable::FadeableController>();
  controller.Reset();
  controller.Enable(player.transform());
}

// Sets up a rig that follows the player with the camera as its child, so the rig carries the
// position and the camera only the tilt. The manager is reset after the camera and its holder
// exist, and gets its target last.
void BuildCameraAndSun(Engine::World& world, Engine::GameObject& player) {
  using namespace Toolkit::Cameras;
  auto follow = std::make_shared<FollowCameraState>();
  follow->offset = {0, 13, -10};
  follow->fov = 55.0f;
  follow->smoothSpeed = 0.12f;
  follow->transitionTime = 0.0f;
  // The rig starts at the follow offset from the player, so the first frames show no glide from
  // the origin.
  Engine::GameObject& rig =
      world.CreateObject("CameraRig", nullptr, player.transform().Position() + follow->offset);
  auto& manager = rig.AddComponent<CameraManager>();
  rig.AddComponent<CameraStateSwitcher>().SetStates({follow});
  rig.AddComponent<CameraMover>();
  Engine::GameObject& cameraObject = world.CreateObject("Main Camera", &rig.transform());
  cameraObject.SetTag(std::string(Engine::Camera::kMainCameraTag));
  // The tilt belongs to the offset: 13 up and 10 back gives atan(13 / 10), about 52 degrees, which
  // keeps the player near the middle of the view. Changing one calls for changing the other.
  cameraObject.transform().SetRotation(Engine::FromEuler(52, 0, 0));
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  // Taken from the follow state, so the picture does not zoom when that state takes over.
  camera.SetFieldOfView(follow->fov);
  camera.SetFarClipPlane(200.0f);
  camera.SetBackgroundColor(kSky);
  cameraObject.AddComponent<CameraHolder>().SetMain(&camera);
  manager.Reset();
  manager.SetTarget(player.transform());

  Engine::GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetRotation(Engine::FromEuler(55, -30, 0));
  auto& light = sun.AddComponent<Engine::Light>(Engine::LightType::Directional);
  light.SetIntensity(1.0f);
  light.SetShadows(true);
}

// Assembles the player with its origin at the feet. Later parts take pointers to earlier ones:
// Player needs the damageable, and ArenaPlayer needs the trajectory preview on the hand, so the
// order of creation matters.
Engine::GameObject& BuildPlayer(Engine::World& world) {
  Engine::GameObject& player = world.CreateObject("Player", nullptr, {0, 0, 0});
  world.Construct([&] {
    player.SetTag("Player");
    player.SetLayer(kPlayerLayer);
    // Height 1.6 centred at 0.8 puts the capsule's lower end at the origin, level with the floor.
    auto& collider = player.AddComponent<Engine::CapsuleCollider>(0.4f, 1.6f);
    collider.SetCenter({0, 0.8f, 0});
    auto& body = player.AddComponent<Engine::Rigidbody>();
    // Without this a bump from an obstacle could tip the capsule over.
    body.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    auto& damageable = player.AddComponent<Core::Damagables::Damageable>(
        Core::Damagables::Damageable::Settings{Core::Damagables::Team::Player, false, kDesign.playerHp});
    player.AddComponent<Main::Game::Player>().SetDamageable(&damageable);
    player.AddComponent<Core::Input::Providers::HoldInputProvider>();
    AddMesh(player, "Body", PrimitiveShape::Capsule, {0, 0.8f, 0}, {0.8f, 0.8f, 0.8f}, Palette::Ink);
    // Sits off centre towards +z, which makes the facing of an otherwise round body visible.
    AddMesh(player, "Nose", PrimitiveShape::Box, {0, 1.2f, 0.4f}, {0.2f, 0.2f, 0.2f}, Palette::HudText);
    Templates::AddShadow(player, 0.5f);
    // At height 2.0 the hand is above the 1.6 high capsule, so the previewed arc begins clear of
    // the body.
    Engine::GameObject& hand = world.CreateObject("Hand", &player.transform(), {0, 2.0f, 0});
    // The dot template must be registered by now; RegisterArena does so before it adds the scene.
    auto& preview = hand.AddComponent<Misc::Trajectory::TrajectoryDisplay>(
        Misc::Trajectory::TrajectoryDisplay::Settings{Engine::Templates::Get(kArenaDot), {}, {}, {}, false});
    player.AddComponent<ArenaPlayer>(kDesign, &preview);
  });
  return player;
}

/// The game loop's flags without the loop, so that the input providers count the arena as played.
void AddGameFlags(Engine::World& world) {
  // GameLogic stays disabled so that its loop does not run here, but its States are still filled
  // in: SwitchGame reads the pause flag through them.
  Engine::GameObject& object = world.CreateObject("GameFlags");
  world.Construct([&] {
    auto& logic = object.AddComponent<Main::Game::GameLogic>();
    logic.SetEnabled(false);
    logic.States = &object.AddComponent<Main::Game::GameStateHandler>();
  });
}

}  // namespace

const ArenaDesign& Design() {
  return kDesign;
}

bool InArena(const Engine::World& world) {
  return world.ActiveScene().Name() == kArenaScene;
}

void SwitchGame(Engine::World& world) {
  if (world.SceneManagement().Pending() > 0) return;  // a second tap while the first switch waits
  // A paused game leaves with its clock stopped and its flag set: both are lifted here, since the
  // next scene's pause control does not know of them.
  auto logic = Main::Game::GameLogic::Instance();
  // The same Pause event that sets a pause also lifts it, so it may be raised only when the game
  // is paused; otherwise it would pause a running game on its way out.
  if (logic && logic->States && logic->States->IsPaused()) EventManager::Invoke(MainEnumEvent::Pause);
  world.Clocks().SetTimeScale(1.0f);
  // On the next frame: the button that asked is still at work.
  (void)world.SceneManagement().LoadSceneAsync(
      std::string(InArena(world) ? Scenes::kLoaderScene : kArenaScene));
}

void BuildArenaScene(Engine::World& world) {
  // The arena starts on a running clock, whatever the scene before it left.
  world.Clocks().SetTimeScale(1.0f);
  // Thrown grenades start at the player, and without this they could bounce off the thrower's own
  // capsule.
  world.System<Engine::PhysicsWorld>().IgnoreLayerCollision(kPlayerLayer, kGrenadeLayer);
  AddGameFlags(world);
  Engine::GameObject& screen = world.Instantiate("GameScreen");
  // The arena pays no coins: the game screen's counter would only cover the wave.
  if (auto* coins = screen.transform().Find("CoinCounter")) coins->gameObject().SetActive(false);
  Main::SoundSystem::Core::CreateSoundObjects(
      world, ::Configuration::ObjectConfig<>::GetConfig<Main::SoundSystem::Configuration::SoundConfig>());
  BuildFloor(world);
  // Camera, occluders, director and HUD all refer to this object, so it must be built before them.
  Engine::GameObject& player = BuildPlayer(world);
  BuildCameraAndSun(world, player);
  BuildOccluders(world, player);
  // Dereferenced below without a check, which relies on BuildPlayer adding a Damageable.
  auto* damageable = player.GetComponent<Core::Damagables::Damageable>();
  auto& director = world.CreateObject("ArenaDirector").AddComponent<ArenaDirector>(kDesign, damageable);
  ArenaHud::Create(world, director, *damageable);
  EventManager::Invoke(GameStatesEM::StartGame);
}

// Templates come first because building the scene looks them up. The builder is only stored here
// and runs when the scene is loaded.
void RegisterArena(Engine::Registry& registry) {
  RegisterArenaTemplates(kDesign);
  registry.AddScene(std::string(kArenaScene), BuildArenaScene);
}

}  // namespace Content::Arena
