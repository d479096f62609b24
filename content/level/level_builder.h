#pragma once
// BuildLevel: the level template. It builds one whole level from its design on `root`, with every
// shared asset created fresh, and makes the scene bindings the gameplay components expect.
//
// The level, root first:
//   <root>       LevelContext, LevelHandler, BrushInput, StrokeGuard, EnemiesRelease (the enemies go back
//                to the level pools on MainEnumEvent::Clear) and the level's bindings
//     Ground     the drawable ground on the ground layer, with a NavSurface; its rim and the land around
//     Camp       the enemies' gathering pad; its banners are struck (a trigger volume, once) when the
//                first enemy leaves it
//     Scenery    trees and rocks around the ground; a thrown body that strikes a tree shakes leaves out
//                of it with a thud (collision triggers with an enemy-tag condition, on a cooldown)
//     Road       RoadBuilder, RoadEndingMonitor and PathBuilder; the road's edge and surface lines
//     Enemies    EnemiesSpawner, EnemiesStart, EnemiesCounter
//     Towers     Grid and TowerSpawner at the grid's position ("Tower" and "Base" templates)
//     Grenade    the "GrenadeLauncher" template
//     CameraFocus, CameraRig  the camera rig (CameraManager) follows the focus at the designed offset
//                and shakes on the grenade's blast; "Main Camera" below it; Sun
//     Hud        the overlay canvas: title, "DrawBar", "EnemiesCounter", the hints (a state machine:
//                the level's Hint while drawing, its GrenadeHint until the grenade is taken),
//                "GrenadeButton" (shown once the path is built), "CancelCross"
// Enemies, damage numbers, shot streaks and bursts come from the level pools (content/pools) while
// they are on; the units carry blob shadows.
//
// Bindings (signal → reaction):
//   GameStatesEM.StartGame (bus) → LevelHandler.StartGame (its own subscription)
//   spawn-enemies → EnemiesSpawner.Spawn;   enemies-spawned → EnemiesCounter.Init
//   spawn-towers → TowerSpawner.Spawn
//   finish-drawing → TowerSpawner.SpawnBase(last point), then LevelHandler.DrawEnded, then
//                    PathBuilder.FinishBuilding(last point); the hints move on
//   path-built → EnemiesStart.StartMoving; the grenade button shows
//   road-distance → DrawBar.UpdateBar (scaled so that the level's own road limit empties the bar);
//                   with a level limit under RoadConfig's, finish-drawing(drawing position) once the
//                   length passes it while a stroke is in progress
//   cross-fault → CancelDrawingCross.SetActive; drawing is disabled until the clear
//   clear-drawing → DrawBar.Refresh, RoadBuilder.ResetRoad, PathBuilder.ResetPath,
//                   RoadEndingMonitor.ResetProgress; drawing is enabled again
//   level-finish → LevelHandler.LevelFinish
//   stop-shooting → every tower's and the base's DisableShooting (their templates bind it); the
//                   grenade button hides if it is still shown
// A stroke is cancelled when the finger leaves the ground (StrokeGuard). Disabling drawing between a
// cancel and its clear keeps a new stroke from being wiped by the clear of the cancelled one.

#include <memory>

#include "content/level/level_design.h"

namespace Engine {
class GameObject;
}

namespace Content::Level {

/// Builds the level described by `design` on `root` (see the top of this file). Throws
/// std::invalid_argument without a design, and what the named templates throw when one is missing.
void BuildLevel(Engine::GameObject& root, std::shared_ptr<const LevelDesign> design);

}  // namespace Content::Level
