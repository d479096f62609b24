#pragma once
// WireLevel: the scene bindings of one level, between its components and its shared assets. The
// level template makes them when it builds a level, and the tests' level scenes make the same ones.
//
// Bindings (signal → reaction; [hud] marks those that live on the interface's object):
//   road-distance  → [hud] DrawBar.UpdateBar, the distance scaled so that the level's own road limit
//                    empties the bar; with a level limit under RoadConfig's: finish-drawing(drawing
//                    position) once the length passes it while a stroke is in progress
//   clear-drawing  → [hud] DrawBar.Refresh; RoadBuilder.ResetRoad, PathBuilder.ResetPath,
//                    RoadEndingMonitor.ResetProgress, and drawing is enabled again
//   cross-fault    → [hud] CancelDrawingCross.SetActive; drawing is disabled until the clear
//   path-built     → [hud] the grenade button shows; EnemiesStart.StartMoving
//   stop-shooting  → [hud] the grenade button hides (the towers and the base bind their own
//                    DisableShooting)
//   finish-drawing → [hud] the hint hides; TowerSpawner.SpawnBase(last point), then
//                    LevelHandler.DrawEnded, then PathBuilder.FinishBuilding(last point)
//   spawn-enemies  → EnemiesSpawner.Spawn;   enemies-spawned → EnemiesCounter.Init
//   spawn-towers   → TowerSpawner.Spawn
//   level-finish   → LevelHandler.LevelFinish
// (GameStatesEM.StartGame reaches LevelHandler.StartGame through the handler's own subscription.)
// Disabling drawing between a cancel and its clear keeps a new stroke from being wiped by the clear
// of the cancelled one.
//
// Every reaction runs while its component exists; a part left empty in LevelWiring (a scene
// without towers, say) makes its reactions do nothing.

#include "gameplay/level/level_assets.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Quillon::Drawing {
class CancelDrawingCross;
class DrawBar;
}  // namespace Quillon::Drawing
namespace Quillon::Enemies {
class EnemiesCounter;
class EnemiesSpawner;
class EnemiesStart;
}  // namespace Quillon::Enemies
namespace Quillon::Road {
class PathBuilder;
class RoadBuilder;
class RoadEndingMonitor;
}  // namespace Quillon::Road
namespace Quillon::Towers {
class TowerSpawner;
}

namespace Quillon::Level {

class LevelHandler;

/// The components and objects of one level that its bindings connect.
struct LevelWiring {
  Engine::Ref<LevelHandler> levelHandler;
  Engine::Ref<Road::RoadBuilder> road;
  Engine::Ref<Road::RoadEndingMonitor> roadMonitor;
  Engine::Ref<Road::PathBuilder> pathBuilder;
  Engine::Ref<Enemies::EnemiesSpawner> enemiesSpawner;
  Engine::Ref<Enemies::EnemiesStart> enemiesStart;
  Engine::Ref<Enemies::EnemiesCounter> enemiesCounter;
  Engine::Ref<Towers::TowerSpawner> towerSpawner;
  Engine::Ref<Drawing::DrawBar> drawBar;
  Engine::Ref<Drawing::CancelDrawingCross> cancelCross;
  /// Shown once the path is built, hidden when the shooting stops.
  Engine::Ref<Engine::GameObject> grenadeButton;
  /// Hidden when the stroke ends.
  Engine::Ref<Engine::GameObject> hint;
  /// The length at which this level's stroke ends; 0 or RoadConfig's length and above: RoadConfig's.
  float maxRoadLength = 0.0f;
};

/// Makes the bindings listed at the top of this file between `assets` and the parts of `wiring`.
/// The bindings of the mechanics live on `level` and those of the interface on `hud`, and each ends
/// with the object that carries it; `hud` must stay active while the level is played (the mark and
/// the button it shows are hidden at times, and a hidden object hears no signal).
void WireLevel(Engine::GameObject& level, Engine::GameObject& hud, const LevelAssets& assets,
               const LevelWiring& wiring);

}  // namespace Quillon::Level
