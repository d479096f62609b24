#pragma once
// The parts of BuildLevel, one per file.

#include "content/level/level_context.h"

namespace Content::Level {

/// The ground with its NavSurface, rim and surroundings, the camp, the scenery, the camera and the sun.
void BuildScenery(Engine::GameObject& root, const LevelDesign& design, LevelParts& parts);
/// The overlay canvas and its widgets (BuildLevel binds them with the rest of the level).
void BuildHud(Engine::GameObject& root, const LevelDesign& design, const LevelAssets& assets,
              LevelParts& parts);

}  // namespace Content::Level
