#pragma once
// The targets the roaming enemies look for, found without copying the damageable registry (the
// followers and attackers ask every step).

#include "platform/math/math.h"
#include "toolkit/damage/damageable.h"

namespace Misc::Enemies {

/// Who a follower or an attacker goes for.
enum class TargetType : int { Player = 0, NearestEnemy = 1 };

/// The damageable hostile to `team` nearest to `from` (straight line); with `livingOnly` dead ones are
/// skipped. Null when there is none.
Core::Damagables::Damageable* NearestFoe(Core::Damagables::Team team, Engine::Vector3 from, bool livingOnly);

/// The player's damageable (Main::Game::Player::Instance); null without a player.
Core::Damagables::Damageable* PlayerDamageable();

/// Throws std::out_of_range "<operation>: unknown target type (got N)" for a value outside TargetType.
[[noreturn]] void ThrowTargetType(const char* operation, TargetType type);

}  // namespace Misc::Enemies
