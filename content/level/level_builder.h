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
// The scene bindings between the level's parts and its assets are Quillon::Level::WireLevel's; the
// hints' state machine binds its own conditions (content/level/hint_states.h). A stroke is cancelled
// when the finger leaves the ground (StrokeGuard).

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
