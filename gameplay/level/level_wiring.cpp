#include "gameplay/level/level_wiring.h"

#include "gameplay/drawing/cancel_drawing_cross.h"
#include "gameplay/drawing/draw_bar.h"
#include "gameplay/enemies/enemies_counter.h"
#include "gameplay/enemies/enemies_spawner.h"
#include "gameplay/enemies/enemies_start.h"
#include "gameplay/level/level_handler.h"
#include "gameplay/road/path_builder.h"
#include "gameplay/road/road_builder.h"
#include "gameplay/road/road_config.h"
#include "gameplay/road/road_ending_monitor.h"
#include "gameplay/towers/tower_spawner.h"
#include "platform/shared/signal_listener.h"

namespace Quillon::Level {

namespace {

using Engine::Vector3;

/// Calls `Method` on `target` while it exists.
template <auto Method, class T>
auto Call(const Engine::Ref<T>& target) {
  return [target] {
    if (target) ((*target).*Method)();
  };
}

void SetActiveIfPresent(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}

/// The length at which the level's stroke ends, never above RoadConfig's `configured`.
float RoadLimit(float maxRoadLength, float configured) {
  return maxRoadLength > 0.0f && maxRoadLength < configured ? maxRoadLength : configured;
}

void WireInterface(Engine::GameObject& hud, const LevelAssets& assets, const LevelWiring& wiring) {
  // The bar measures against RoadConfig's length; a level with a shorter road scales the distance so
  // that its own limit empties the bar.
  const float configured = Road::RoadConfig::Instance().MaxDistance();
  const float limit = RoadLimit(wiring.maxRoadLength, configured);
  const float scale = limit > 0.0f ? configured / limit : 1.0f;
  Engine::BindSignal(hud, assets.roadDistanceChanged, [bar = wiring.drawBar, scale](const float& distance) {
    if (bar) bar->UpdateBar(distance * scale);
  });
  Engine::BindSignal(hud, assets.clearDrawing, Call<&Drawing::DrawBar::Refresh>(wiring.drawBar));
  Engine::BindSignal(hud, assets.showCrossFault,
                     Call<&Drawing::CancelDrawingCross::SetActive>(wiring.cancelCross));
  Engine::BindSignal(hud, assets.pathBuilt,
                     [button = wiring.grenadeButton] { SetActiveIfPresent(button, true); });
  Engine::BindSignal(hud, assets.stopShooting,
                     [button = wiring.grenadeButton] { SetActiveIfPresent(button, false); });
  Engine::BindSignal(hud, assets.finishDrawing,
                     [hint = wiring.hint](const Vector3&) { SetActiveIfPresent(hint, false); });
}

void WireMechanics(Engine::GameObject& level, const LevelAssets& assets, const LevelWiring& wiring) {
  Engine::BindSignal(level, assets.spawnEnemies,
                     Call<&Enemies::EnemiesSpawner::Spawn>(wiring.enemiesSpawner));
  Engine::BindSignal(level, assets.enemiesSpawned,
                     Call<&Enemies::EnemiesCounter::Init>(wiring.enemiesCounter));
  Engine::BindSignal(level, assets.spawnTowers, Call<&Towers::TowerSpawner::Spawn>(wiring.towerSpawner));
  Engine::BindSignal(level, assets.pathBuilt, Call<&Enemies::EnemiesStart::StartMoving>(wiring.enemiesStart));

  // Listeners run from the last bound to the first: the base is placed, then drawing ends, then the
  // path is completed (which sets the column off).
  Engine::BindSignal(level, assets.finishDrawing, [path = wiring.pathBuilder](const Vector3& last) {
    if (path) path->FinishBuilding(last);
  });
  Engine::BindSignal(level, assets.finishDrawing, [handler = wiring.levelHandler](const Vector3&) {
    if (handler) handler->DrawEnded();
  });
  // The base never stands on a tower: it moves back along the road to the nearest clear spot.
  Engine::BindSignal(level, assets.finishDrawing,
                     [spawner = wiring.towerSpawner, path = assets.path](const Vector3& last) {
                       if (spawner) spawner->SpawnBase(last, path ? path->ToArray() : std::vector<Vector3>{});
                     });

  Engine::BindSignal(level, assets.clearDrawing,
                     [road = wiring.road, path = wiring.pathBuilder, monitor = wiring.roadMonitor,
                      enable = assets.isDrawingEnable] {
                       if (road) road->ResetRoad();
                       if (path) path->ResetPath();
                       if (monitor) monitor->ResetProgress();
                       enable->SetValue(true);
                     });
  Engine::BindSignal(level, assets.showCrossFault,
                     [enable = assets.isDrawingEnable] { enable->SetValue(false); });
  Engine::BindSignal(level, assets.levelFinish, [handler = wiring.levelHandler](const bool& isWin) {
    if (handler) handler->LevelFinish(isWin);
  });

  // A level with a shorter road than RoadConfig's ends the stroke at its own limit, as the road's
  // monitor does at RoadConfig's: the stroke ends with the drawing position that carried it past.
  // Only a stroke in progress is ended, so the monitor's own finish is never doubled.
  const float configured = Road::RoadConfig::Instance().MaxDistance();
  const float limit = RoadLimit(wiring.maxRoadLength, configured);
  if (limit < configured)
    Engine::BindSignal(level, assets.roadDistanceChanged,
                       [limit, isDrawing = assets.isDrawing, position = assets.drawingWorldPosition,
                        finish = assets.finishDrawing](const float& length) {
                         if (length > limit && isDrawing->Value()) finish->Raise(position->Value());
                       });
}

}  // namespace

void WireLevel(Engine::GameObject& level, Engine::GameObject& hud, const LevelAssets& assets,
               const LevelWiring& wiring) {
  WireInterface(hud, assets, wiring);
  WireMechanics(level, assets, wiring);
}

}  // namespace Quillon::Level
