#pragma once
// The arena: a small second game mode on the same framework, playing the sibling modules. The
// player's character walks a walled floor among sliding blocks and spinning blades, throws grenades
// along a previewed arc, and survives waves of roaming enemies that chase it along navigation paths.

#include <string_view>

#include "content/arena/arena_design.h"

namespace Engine {
class Registry;
class World;
}  // namespace Engine

namespace Content::Arena {

inline constexpr std::string_view kArenaScene = "Arena";

/// Registers the arena's templates and its scene ("Arena").
void RegisterArena(Engine::Registry& registry);

/// Builds the arena into the active scene; the first wave starts on the first frame.
void BuildArenaScene(Engine::World& world);

/// Whether the world plays the arena now (its active scene is "Arena").
bool InArena(const Engine::World& world);
/// The settings popup's way between the two games: from the game to the arena, from the arena back
/// through the loader to the game. A pause is lifted first, so that neither starts frozen.
void SwitchGame(Engine::World& world);

/// The tuning the arena is built with.
const ArenaDesign& Design();

}  // namespace Content::Arena
