#pragma once
// DrawingSceneTest: an engine test with one level's drawing set-up, built and wired as content builds
// a level.
//
// The scene (screen 1080 × 1920):
//   - a main camera 20 units above the origin looking straight down (the screen's top is +z);
//   - the ground: a 10 × 10 box on the drawing layer (8), top face at y = 0, centred on the origin;
//   - a wall on layer 0 beyond the ground's far edge (z 7 to 11), which the drawing ray must ignore;
//   - an overlay canvas (one pixel per unit) with the draw bar's slider and the cross mark (hidden);
//   - the level object: LevelHandler, BrushInput, RoadBuilder with two lines, RoadEndingMonitor and
//     PathBuilder, bound to the level's signals by the level template's own WireLevel (the parts this
//     scene lacks, enemies and towers, are left empty).
// Every signal is also recorded in raise order in `journal`, with the payloads kept beside it.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/event_manager.h"
#include "gameplay/drawing/brush_input.h"
#include "gameplay/drawing/cancel_drawing_cross.h"
#include "gameplay/drawing/draw_bar.h"
#include "gameplay/drawing/drawing_config.h"
#include "gameplay/level/level_assets.h"
#include "gameplay/level/level_handler.h"
#include "gameplay/level/level_wiring.h"
#include "gameplay/road/path_builder.h"
#include "gameplay/road/road_builder.h"
#include "gameplay/road/road_config.h"
#include "gameplay/road/road_ending_monitor.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/physics/collider.h"
#include "platform/rendering/line_renderer.h"
#include "platform/resources/assets.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "tests/support/engine_test.h"

namespace Testing {

inline constexpr int kDrawingLayer = 8;

struct DrawingSceneOptions {
  /// The two authored points of each road line.
  std::vector<Engine::Vector3> roadStart{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  std::vector<Engine::Vector3> startPath{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  float threshold = Quillon::Road::PathBuilder::kDefaultThreshold;
  float maxDistance = 5.0f;
  float cancelDuration = 0.5f;
};

/// Counts the enable and disable callbacks of its object.
class ActivationProbe : public Engine::Component {
 public:
  std::vector<std::string> calls;

 protected:
  void OnEnabled() override { calls.push_back("enabled"); }
  void OnDisabled() override { calls.push_back("disabled"); }
};

class DrawingSceneTest : public EngineTest {
 protected:
  Quillon::Level::LevelAssets assets;
  /// "finish", "clear", "cross", "distance", "path-built", "spawn-enemies", "spawn-towers",
  /// "level-spawned", "stop-shooting", in raise order.
  std::vector<std::string> journal;
  std::vector<Engine::Vector3> finishes;
  std::vector<float> distances;

  Engine::Camera* camera = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::Slider* slider = nullptr;
  Engine::GameObject* cross = nullptr;
  ActivationProbe* crossProbe = nullptr;
  Quillon::Drawing::CancelDrawingCross* crossMark = nullptr;
  Engine::GameObject* level = nullptr;
  Quillon::Level::LevelHandler* levelHandler = nullptr;
  Quillon::Drawing::BrushInput* brush = nullptr;
  Quillon::Drawing::DrawBar* drawBar = nullptr;
  std::vector<Engine::LineRenderer*> lines;
  Quillon::Road::RoadBuilder* road = nullptr;
  Quillon::Road::RoadEndingMonitor* monitor = nullptr;
  Quillon::Road::PathBuilder* pathBuilder = nullptr;

  static void SetMaxDistance(float maxDistance) {
    Quillon::Road::RoadConfig::OverrideInstance(
        std::dynamic_pointer_cast<Quillon::Road::RoadConfig>(Engine::Assets::FromJson(
            Engine::Json{{"$type", "RoadConfig"}, {"_maxDistance", maxDistance}}, "RoadConfig")));
  }
  static void SetCancelDuration(float seconds) {
    Quillon::Drawing::DrawingConfig::OverrideInstance(
        std::dynamic_pointer_cast<Quillon::Drawing::DrawingConfig>(Engine::Assets::FromJson(
            Engine::Json{{"$type", "DrawingConfig"}, {"_cancelDuration", seconds}}, "DrawingConfig")));
  }

  void Build(const DrawingSceneOptions& options = {}) {
    SetMaxDistance(options.maxDistance);
    SetCancelDuration(options.cancelDuration);
    for (const auto& p : options.startPath) assets.startPath->Add(p);
    Record();
    BuildWorld();
    BuildUi();
    BuildLevel(options);
  }

  /// A fresh world and fresh assets, then Build: for case tables that need a scene per case.
  void Rebuild(const DrawingSceneOptions& options = {}) {
    RestartWorld();
    assets = {};
    journal.clear();
    finishes.clear();
    distances.clear();
    lines.clear();
    Build(options);
  }

  /// Raises the game's start on the bus, as closing the start popup does.
  static void StartGame() { EventManager::Invoke(GameStatesEM::StartGame); }

  /// The screen point under which `world` lies.
  Engine::Vector2 ScreenOf(Engine::Vector3 worldPoint) const {
    const Engine::Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  /// Assigns a drawing position while drawing, as the stroke step does.
  void DrawAt(Engine::Vector3 position) {
    assets.isDrawing->SetValue(true);
    assets.drawingWorldPosition->SetValue(position);
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
  std::vector<Engine::Vector3> PathPoints() const { return assets.path->ToArray(); }

 private:
  void Note(std::shared_ptr<Engine::SignalEvent<>> signal, std::string name) {
    signal->AddCallback([this, name] { journal.push_back(name); });
  }
  void Record() {
    Note(assets.clearDrawing, "clear");
    Note(assets.showCrossFault, "cross");
    Note(assets.pathBuilt, "path-built");
    Note(assets.spawnEnemies, "spawn-enemies");
    Note(assets.spawnTowers, "spawn-towers");
    Note(assets.levelSpawned, "level-spawned");
    Note(assets.stopShooting, "stop-shooting");
    assets.finishDrawing->AddCallback([this](const Engine::Vector3& p) {
      journal.push_back("finish");
      finishes.push_back(p);
    });
    assets.roadDistanceChanged->AddCallback([this](const float& d) {
      journal.push_back("distance");
      distances.push_back(d);
    });
  }

  void BuildWorld() {
    world().System<Engine::Screen>().SetResolution(1080, 1920);
    auto& cameraObject = world().CreateObject("Main Camera");
    cameraObject.SetTag(std::string(Engine::Camera::kMainCameraTag));
    cameraObject.transform().SetPositionAndRotation({0.0f, 20.0f, 0.0f},
                                                    Engine::FromEuler(90.0f, 0.0f, 0.0f));
    camera = &cameraObject.AddComponent<Engine::Camera>();

    auto& ground = world().CreateObject("Ground");
    ground.SetLayer(kDrawingLayer);
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Engine::BoxCollider>(Engine::Vector3{10.0f, 1.0f, 10.0f});

    auto& wall = world().CreateObject("Wall");
    wall.transform().SetPosition({0.0f, 0.5f, 9.0f});
    wall.AddComponent<Engine::BoxCollider>(Engine::Vector3{12.0f, 1.0f, 4.0f});
  }

  void BuildUi() {
    auto& canvasObject = world().CreateObject("Canvas");
    canvas = &canvasObject.AddComponent<Engine::Canvas>();

    auto& barRect = Engine::CreateUIObject(world(), "DrawBar", &canvas->rectTransform());
    barRect.SetSizeDelta({400.0f, 40.0f});
    slider = &barRect.gameObject().AddComponent<Engine::Slider>();
    slider->SetValue(1.0f);
    drawBar = &barRect.gameObject().AddComponent<Quillon::Drawing::DrawBar>(
        Quillon::Drawing::DrawBar::Settings{Engine::Ref<Engine::Slider>(slider)});

    auto& crossRect = Engine::CreateUIObject(world(), "Cross", &canvas->rectTransform());
    crossRect.SetSizeDelta({80.0f, 80.0f});
    cross = &crossRect.gameObject();
    crossProbe = &cross->AddComponent<ActivationProbe>();
    crossMark = &cross->AddComponent<Quillon::Drawing::CancelDrawingCross>(
        Quillon::Drawing::CancelDrawingCross::Settings{Engine::Ref<Engine::Canvas>(canvas)});
    cross->SetActive(false);
    crossProbe->calls.clear();
  }

  void BuildLevel(const DrawingSceneOptions& options) {
    level = &world().CreateObject("Level");
    levelHandler = &level->AddComponent<Quillon::Level::LevelHandler>(
        Quillon::Level::LevelHandler::Settings{assets.isDrawingEnable, assets.spawnEnemies,
                                               assets.spawnTowers, assets.levelSpawned, assets.stopShooting});

    Quillon::Drawing::BrushInput::Settings brushSettings;
    brushSettings.drawingLayer = kDrawingLayer;
    brushSettings.isDrawingEnable = assets.isDrawingEnable;
    brushSettings.isDrawing = assets.isDrawing;
    brushSettings.drawingWorldPosition = assets.drawingWorldPosition;
    brushSettings.finishDrawing = assets.finishDrawing;
    brushSettings.isDrawGizmosEnable = assets.isDrawGizmosEnable;
    brushSettings.clearDrawing = assets.clearDrawing;
    brushSettings.showCrossFault = assets.showCrossFault;
    brush = &level->AddComponent<Quillon::Drawing::BrushInput>(brushSettings);

    Quillon::Road::RoadBuilder::Settings roadSettings{assets.isDrawing, assets.drawingWorldPosition, {}};
    for (int i = 0; i < 2; ++i) {
      auto& lineObject = world().CreateObject("RoadLine" + std::to_string(i), &level->transform());
      auto& line = lineObject.AddComponent<Engine::LineRenderer>();
      line.SetPositions(options.roadStart);
      lines.push_back(&line);
      roadSettings.linesRenderer.emplace_back(&line);
    }
    road = &level->AddComponent<Quillon::Road::RoadBuilder>(roadSettings);
    monitor = &level->AddComponent<Quillon::Road::RoadEndingMonitor>(
        Quillon::Road::RoadEndingMonitor::Settings{Engine::Ref(*road), Engine::Ref(*lines.back()),
                                                   assets.finishDrawing, assets.roadDistanceChanged});

    Quillon::Road::PathBuilder::Settings pathSettings;
    pathSettings.isDrawing = assets.isDrawing;
    pathSettings.drawingWorldPosition = assets.drawingWorldPosition;
    pathSettings.startPath = assets.startPath;
    pathSettings.path = assets.path;
    pathSettings.pathBuilt = assets.pathBuilt;
    pathSettings.threshold = options.threshold;
    pathBuilder = &level->AddComponent<Quillon::Road::PathBuilder>(pathSettings);

    // The level template's bindings, the mark's and the bar's on the canvas, which stays active.
    Quillon::Level::LevelWiring wiring;
    wiring.levelHandler = levelHandler;
    wiring.road = road;
    wiring.roadMonitor = monitor;
    wiring.pathBuilder = pathBuilder;
    wiring.drawBar = drawBar;
    wiring.cancelCross = crossMark;
    Quillon::Level::WireLevel(*level, canvas->gameObject(), assets, wiring);
  }
};

}  // namespace Testing
