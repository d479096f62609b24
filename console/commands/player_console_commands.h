#pragma once
// The commands on the player's damageable and on damageables in general.
//
// GlobalConsoleCommands ("g."):
//   g.player.kill              ForceKill() on Player.Instance's Damageable; without a player the
//                              error "Player not found"
//   g.player.immortal [<bool>] reads, or sets, its IsImmortal; without a player the command fails
// PlayerConsoleCommands (no prefix):
//   player.damageable          returns the player's Damageable; without a player the error
//                              "player not found", and nothing
// DamageableConsoleCommands ("game.damageable."):
//   game.damageable.kill <damageable>   ForceKill() on it
//   game.damageable.printall            "{0} : {1} {2} {3}/{4}" per enabled damageable: position,
//                                       object name, team, points and maximum
// A <damageable> is a position in the printall list (the player team's, then the enemy team's, then
// the neutral team's enabled damageables) or the name of its scene object.

#include <string_view>
#include <vector>

#include "platform/console/console_commands.h"
#include "toolkit/damage/damageable.h"

namespace Main::Console {

class GlobalConsoleCommands {
 public:
  GlobalConsoleCommands() = delete;
  static void Register(Engine::ConsoleCommands& commands);
};

class PlayerConsoleCommands {
 public:
  PlayerConsoleCommands() = delete;
  static void Register(Engine::ConsoleCommands& commands);
};

class DamageableConsoleCommands {
 public:
  DamageableConsoleCommands() = delete;
  /// Adds the commands, the damageable parser and its formatter to `commands`.
  static void Register(Engine::ConsoleCommands& commands);
  /// Every enabled damageable: the player team's, the enemy team's, then the neutral team's.
  static std::vector<Core::Damagables::Damageable*> All();
  /// The damageable `text` names (see the top of this file); throws std::invalid_argument when none.
  static Core::Damagables::Damageable* DamageableParser(std::string_view text);
};

}  // namespace Main::Console
