/*
 * Assembles a level by running one builder after another, each adding its objects below the root
 * and noting its components in the shared LevelParts. The parts mostly don't know each other: they
 * meet through the signals, values and collections of one LevelAssets, so a stroke from the brush
 * reaches the road and the path, and the path reaches the enemies. BindLevel comes after the
 * builders and connects what they recorded. A component given the wrong asset would build without
 * complaint and simply not hear the others.
 */
#include "content/level/level_builder.h"

#include <stdexcept>

#include "content/level/level_builder_parts.h"
#include "content/level/level_context.h"
#include "content/level/level_theme.h"
#include "content/level/stroke_guard.h"
#include "content/meta/level_statistics.h"
#include "content/pools/enemies_release.h"
#include "content/pools/level_pools.h"
#include "content/templates/game_templates.h"
#include "content/templates/palette.h"
#include "gameplay/drawing/brush_input.h"
#include "gameplay/drawing/cancel_drawing_cross.h"
#include "gameplay/enemies/enemies_counter.h"
#include "gameplay/enemies/enemies_spawner.h"
#include "gameplay/enemies/enemies_start.h"
#include "gameplay/grenade/grenade_button.h"
#include "gameplay/grenade/grenade_launcher.h"
#include "gameplay/level/level_handler.h"
#include "gameplay/level/level_wiring.h"
#include "gameplay/road/path_builder.h"
#include "gameplay/road/road_builder.h"
#include "gameplay/road/road_ending_monitor.h"
#include "gameplay/towers/grid.h"
#include "gameplay/towers/tower_spawner.h"
#include "platform/rendering/line_renderer.h"
#include "platform/scene/world.h"

namespace Content::Level {

namespace {

using Engine::Vector3;

/// Height of the drawn road above the ground.
constexpr float kRoadHeight = 0.03f;

// The level handler and the brush share isDrawingEnable, which is how the handler's state governs
// whether strokes are taken.
void BuildDrawing(Engine::GameObject& root, const LevelAssets& assets, LevelParts& parts) {
  parts.levelHandler = &root.AddComponent<Quillon::Level::LevelHandler>(
      Quillon::Level::LevelHandler::Settings{assets.isDrawingEnable, assets.spawnEnemies, assets.spawnTowers,
                                             assets.levelSpawned, assets.stopShooting});

  Quillon::Drawing::BrushInput::Settings brush;
  brush.drawingLayer = kGroundLayer;
  brush.isDrawingEnable = assets.isDrawingEnable;
  brush.isDrawing = assets.isDrawing;
  brush.drawingWorldPosition = assets.drawingWorldPosition;
  brush.finishDrawing = assets.finishDrawing;
  brush.isDrawGizmosEnable = assets.isDrawGizmosEnable;
  brush.clearDrawing = assets.clearDrawing;
  brush.showCrossFault = assets.showCrossFault;
  auto& brushInput = root.AddComponent<Quillon::Drawing::BrushInput>(brush);
  parts.brush = &brushInput;
  // The guard watches the same isDrawing flag and ground layer as the brush; the two must agree on
  // the layer, or the guard would judge a stroke against other ground than the one it is drawn on.
  root.AddComponent<StrokeGuard>(StrokeGuard::Settings{&brushInput, assets.isDrawing, kGroundLayer});
}

void BuildRoad(Engine::GameObject& root, const LevelDesign& design, const LevelAssets& assets,
               LevelParts& parts) {
  Engine::GameObject& roadObject = root.world().CreateObject("Road", &root.transform());
  std::vector<Vector3> start = design.Road.Start;
  // Only the copy used for the lines is raised; the design itself stays as it was.
  for (Vector3& p : start) p.y = kRoadHeight;

  // The edge first and wider, the surface over it (lines draw in scene order).
  Quillon::Road::RoadBuilder::Settings road{assets.isDrawing, assets.drawingWorldPosition, {}};
  // The edge is 0.35 wider than the surface, so 0.175 shows on each side: a road of width 1 gets
  // an edge line of 1.35.
  const struct {
    const char* name;
    float width;
    Engine::Color color;
  } lines[] = {{"RoadEdge", design.Road.Width + 0.35f, design.Road.EdgeColor},
               {"RoadSurface", design.Road.Width, design.Road.Color}};
  // Ends up as the last line built, the surface, which the road monitor is given to measure.
  // Reordering the table would change both the measured line and the roles passed to the theme
  // below.
  Engine::LineRenderer* measured = nullptr;
  for (const auto& l : lines) {
    auto& line =
        roadObject.world().CreateObject(l.name, &roadObject.transform()).AddComponent<Engine::LineRenderer>();
    line.SetPositions(start);
    line.SetWidth(l.width);
    line.SetColor(l.color);
    road.linesRenderer.emplace_back(&line);
    measured = &line;
  }
  // The front line is the edge and the back one the surface, as in the table; a root without a
  // LevelTheme skips this.
  if (auto* theme = root.GetComponent<LevelTheme>())
    theme->SetRoad(road.linesRenderer.front().Get(), road.linesRenderer.back().Get());
  // Added only after the loop, since the settings must already list both lines.
  auto& roadBuilder = roadObject.AddComponent<Quillon::Road::RoadBuilder>(road);
  parts.road = &roadBuilder;
  parts.roadMonitor =
      &roadObject.AddComponent<Quillon::Road::RoadEndingMonitor>(Quillon::Road::RoadEndingMonitor::Settings{
          &roadBuilder, measured, assets.finishDrawing, assets.roadDistanceChanged});

  // The designed start of the path is put into the shared collection before PathBuilder receives
  // it. The assets struct is const, but the collection it points to can still be filled.
  for (const Vector3& p : design.Road.PathStart()) assets.startPath->Add(p);
  Quillon::Road::PathBuilder::Settings path;
  path.isDrawing = assets.isDrawing;
  path.drawingWorldPosition = assets.drawingWorldPosition;
  path.startPath = assets.startPath;
  path.path = assets.path;
  path.pathBuilt = assets.pathBuilt;
  parts.pathBuilder = &roadObject.AddComponent<Quillon::Road::PathBuilder>(path);
}

// The spawner, the start and the counter are all given the same enemies collection, so the enemies
// one of them handles are those the others see.
void BuildEnemies(Engine::GameObject& root, const LevelDesign& design, const LevelAssets& assets,
                  LevelParts& parts) {
  Engine::GameObject& enemies = root.world().CreateObject("Enemies", &root.transform());
  auto& spawner = enemies.AddComponent<Quillon::Enemies::EnemiesSpawner>();
  spawner.SetBounds(design.GatheringBounds());
  spawner.SetTemplates(design.Enemies.Templates);
  spawner.SetEnemies(assets.enemies);
  spawner.SetCount(design.Enemies.Count);
  spawner.SetRadius(design.Enemies.SpacingRadius);
  spawner.SetEnemiesSpawnedEvent(assets.enemiesSpawned);
  parts.enemiesSpawner = &spawner;
  // Sits on the root rather than on the Enemies object, and needs the spawner, so it follows its
  // creation.
  root.AddComponent<Pools::EnemiesRelease>(spawner);

  auto& start = enemies.AddComponent<Quillon::Enemies::EnemiesStart>();
  start.SetEnemies(assets.enemies);
  // The same path object that BuildRoad handed to PathBuilder, so the enemies follow what was
  // drawn.
  start.SetPath(assets.path);
  parts.enemiesStart = &start;

  auto& counter = enemies.AddComponent<Quillon::Enemies::EnemiesCounter>();
  counter.SetEnemies(assets.enemies);
  counter.SetEnemiesTotalCount(assets.enemiesTotalCount);
  counter.SetEnemiesAliveCount(assets.enemiesAliveCount);
  counter.SetLevelFinish(assets.levelFinish);
  parts.enemiesCounter = &counter;
}

// The parent object stands at the grid's designed position, and the grid and the spawner share it.
void BuildTowers(Engine::GameObject& root, const LevelDesign& design, LevelParts& parts) {
  Engine::GameObject& towers = root.world().CreateObject("Towers", &root.transform(), design.Grid.Position);
  auto& grid = towers.AddComponent<Quillon::Towers::Grid>();
  grid.SetCellWidth(design.Grid.CellWidth);
  grid.SetCellHeight(design.Grid.CellHeight);
  grid.SetCellSize(design.Grid.CellSize);
  // Any listed cell switches the grid to manual mode; an empty list leaves the width, height and
  // cell size to define it.
  grid.SetManualMode(!design.Grid.ManualCells.empty());
  grid.SetManualCells(design.Grid.ManualCells);
  auto& spawner = towers.AddComponent<Quillon::Towers::TowerSpawner>();
  spawner.SetTowerTemplate(Engine::Templates::Get(Templates::kTower));
  spawner.SetBaseTemplate(Engine::Templates::Get(Templates::kBase));
  spawner.SetGrid(&grid);
  spawner.SetCount(design.Towers.Count);
  parts.grid = &grid;
  parts.towerSpawner = &spawner;
}

void BuildGrenade(Engine::GameObject& root, LevelParts& parts) {
  Engine::GameObject& grenade =
      root.world().Instantiate(Engine::Templates::Get(Templates::kGrenadeLauncher), &root.transform());
  // The launcher is looked up through the instance's children, so the template may hold it below
  // its own root.
  parts.grenadeLauncher = grenade.GetComponentInChildren<Quillon::Grenade::GrenadeLauncher>(true);
}

/// The level's scene bindings, between its parts and its shared assets.
void BindLevel(Engine::GameObject& root, const LevelDesign& design, const LevelAssets& assets,
               const LevelParts& parts) {
  // Copies the recorded pointers into the form WireLevel takes, so a part that a builder did not
  // record arrives there unset.
  Quillon::Level::LevelWiring wiring;
  wiring.levelHandler = parts.levelHandler;
  wiring.road = parts.road;
  wiring.roadMonitor = parts.roadMonitor;
  wiring.pathBuilder = parts.pathBuilder;
  wiring.enemiesSpawner = parts.enemiesSpawner;
  wiring.enemiesStart = parts.enemiesStart;
  wiring.enemiesCounter = parts.enemiesCounter;
  wiring.towerSpawner = parts.towerSpawner;
  wiring.drawBar = parts.drawBar;
  // The cross and the grenade button are held through references that may yield null; the wiring
  // then keeps its default for them.
  if (auto* cross = parts.cancelCross.Get())
    wiring.cancelCross = cross->GetComponent<Quillon::Drawing::CancelDrawingCross>();
  if (auto* button = parts.grenadeButton.Get()) wiring.grenadeButton = &button->gameObject();
  wiring.hint = parts.hint;
  wiring.maxRoadLength = design.Road.MaxLength;
  // The HUD must have been built by now, as its object is used directly.
  Quillon::Level::WireLevel(root, parts.hud->gameObject(), assets, wiring);
}

}  // namespace

void BuildLevel(Engine::GameObject& root, std::shared_ptr<const LevelDesign> design) {
  // Checked before anything is touched, so a refused call leaves the root unchanged.
  if (!design) throw std::invalid_argument("BuildLevel: no level design");
  // Fresh assets for every build keep signals and values of one level from reaching another.
  auto assets = std::make_shared<const LevelAssets>();
  // The pools are put in use before any part of the level is built.
  Pools::LevelPools::Use();
  root.world().Construct([&] {
    auto& context = root.AddComponent<LevelContext>(design, assets);
    context.SetBonus(Meta::CurrentTowerBonus());
    // A reference into the context, not a copy: what the builders record stays available there
    // after the build.
    LevelParts& parts = context.Parts();
    BuildScenery(root, *design, parts);
    BuildDrawing(root, *assets, parts);
    BuildRoad(root, *design, *assets, parts);
    BuildEnemies(root, *design, *assets, parts);
    BuildTowers(root, *design, parts);
    BuildGrenade(root, parts);
    BuildHud(root, *design, *assets, parts);
    // Must follow all the builders above, since it reads the parts they record.
    BindLevel(root, *design, *assets, parts);
    root.AddComponent<Meta::LevelStatistics>();
  });
}

}  // namespace Content::Level
