#pragma once
// BuildLevel: the level template. It builds one whole level from its design on `root`, with every
// shared asset created fresh, and makes the scene bindings the gameplay components expect.
//
// The level, root first:
//   <root>       LevelContext, LevelHandler, BrushInput, StrokeGuard and the level's bindings
//     Ground     the drawable ground on the ground layer, with a NavSurface; its rim and the land around
//     Camp       the enemies' gathering pad;     Scenery: trees and rocks around the ground
//     Road       RoadBuilder, RoadEndingMonitor and PathBuilder; the road's edge and surface lines
//     Enemies    EnemiesSpawner, EnemiesStart, EnemiesCounter
//     Towers     Grid and TowerSpawner at the grid's position ("Tower" and "Base" templates)
//     Grenade    the "GrenadeLauncher" template
//     Main Camera, Sun
//     Hud        the overlay canvas: title, "DrawBar", "EnemiesCounter", hint, "GrenadeButton" (shown
//                once the path is built), "CancelCross"
//
// The scene bindings between the level's parts and its assets are Quillon::Level::WireLevel's (the
// hint is the one the finish-drawing signal hides). A stroke is cancelled when the finger leaves the
// ground (StrokeGuard).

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
