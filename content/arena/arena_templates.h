#pragma once
// The arena's templates, built in code: the roaming enemy (a ragdoll of four parts with a health bar
// and a blob shadow), the grenade and the preview's dots (its landing marker is the modules' own).

#include <string_view>

#include "content/arena/arena_design.h"

namespace Content::Arena {

inline constexpr std::string_view kArenaEnemy = "ArenaEnemy";
inline constexpr std::string_view kArenaGrenade = "ArenaGrenade";
inline constexpr std::string_view kArenaDot = "ArenaTrajectoryDot";

/// Physics layers: the player and its grenades do not touch each other.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kGrenadeLayer = 9;

/// Registers the templates above, tuned by `design`.
void RegisterArenaTemplates(const ArenaDesign& design);

}  // namespace Content::Arena
