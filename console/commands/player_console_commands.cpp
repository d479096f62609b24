/*
 * Looks up the player's or another object's Damageable afresh for each command and acts on it, so
 * no pointer is kept between commands. The player commands go through Player::Instance; the
 * general ones go through All, whose order gives both the printed list and the positions that
 * DamageableParser accepts.
 */
#include "console/commands/player_console_commands.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <stdexcept>

#include "framework/core/player.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace Main::Console {

namespace {

using Core::Damagables::Damageable;
using Core::Damagables::Team;

/// The player's damageable, or null when there is no player or it has none.
Damageable* PlayerDamageable() {
  const Engine::Ref<Game::Player> player = Game::Player::Instance();
  return player ? player->Damageable().Get() : nullptr;
}

// PlayerDamageable returns null both without a player and without a damageable, so the player is
// tested first to give each case its own message.
Damageable& RequirePlayerDamageable() {
  if (!Game::Player::Instance()) throw std::logic_error("there is no player (Player.Instance is not set)");
  Damageable* damageable = PlayerDamageable();
  if (damageable == nullptr) throw std::logic_error("the player has no Damageable");
  return *damageable;
}

// Gives name, team and points in one piece, such as "Crab Enemy 30/50"; the list and the formatter
// both use it.
std::string Describe(const Damageable& d) {
  return fmt::format("{} {} {}/{}", d.gameObject().Name(), Engine::EnumName(d.CurrentTeam()), d.HP(),
                     d.MAXHp());
}

}  // namespace

void GlobalConsoleCommands::Register(Engine::ConsoleCommands& commands) {
  commands.Add("g.player.kill", "kills the player, immortal or not", [] {
    // A missing player is logged and ends the command normally here; a player without a Damageable
    // still throws from the call below.
    if (!Game::Player::Instance()) {
      Engine::Log::Error("Player not found");
      return;
    }
    RequirePlayerDamageable().ForceKill();
  });
  commands.Add("g.player.immortal", "whether the player is immortal",
               [] { return RequirePlayerDamageable().IsImmortal(); });
  commands.Add("g.player.immortal", "makes the player immortal or mortal",
               [](bool immortal) { RequirePlayerDamageable().SetIsImmortal(immortal); });
}

void PlayerConsoleCommands::Register(Engine::ConsoleCommands& commands) {
  // The result has three cases: nullopt without a player, a null pointer for a player without a
  // Damageable, which the formatter shows as "no damageable", and otherwise the pointer.
  commands.Add("player.damageable", "the player's damageable", []() -> std::optional<Damageable*> {
    if (!Game::Player::Instance()) {
      Engine::Log::Error("player not found");
      return std::nullopt;
    }
    return PlayerDamageable();
  });
}

// The list is built anew on each call, so positions shift as damageables come and go. With 1
// player and 4 enemies, position 2 is the second enemy. A team whose list is null is skipped.
std::vector<Damageable*> DamageableConsoleCommands::All() {
  std::vector<Damageable*> all;
  for (Team team : {Team::Player, Team::Enemy, Team::Neitral})
    if (const auto* list = Damageable::GetAll(team)) all.insert(all.end(), list->begin(), list->end());
  return all;
}

Damageable* DamageableConsoleCommands::DamageableParser(std::string_view text) {
  const std::vector<Damageable*> all = All();
  long long position = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), position);
  // The whole text must be a number to count as a position: "3" is one, while "3a" stops early and
  // is searched as a name. "-1" is a number too, so it is refused as out of range and never tried
  // as a name.
  if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) {
    if (position < 0 || position >= static_cast<long long>(all.size()))
      throw std::out_of_range(
          fmt::format("no damageable at position {} (there are {})", position, all.size()));
    return all[static_cast<std::size_t>(position)];
  }
  // Names are compared exactly, and when several objects share one, the first in All's order is
  // taken; a position is the way to reach the others.
  for (Damageable* damageable : all)
    if (damageable->gameObject().Name() == text) return damageable;
  throw std::invalid_argument(fmt::format("no damageable is called \"{}\"", text));
}

void DamageableConsoleCommands::Register(Engine::ConsoleCommands& commands) {
  Engine::ConsoleTypes::AddParser<Damageable*>("damageable", &DamageableParser);
  Engine::ConsoleTypes::AddFormatter<Damageable*>([](Damageable* const& d) {
    return d == nullptr ? std::string("no damageable")
                        : fmt::format("Damageable {}{}{}", Describe(*d), d->IsAlive() ? "" : " dead",
                                      d->IsImmortal() ? " immortal" : "");
  });
  // DamageableParser throws when nothing matches instead of returning null, so d is used without a
  // check.
  commands.Add("game.damageable.kill", "kills a damageable, immortal or not",
               [](Damageable* d) { d->ForceKill(); });
  commands.Add("game.damageable.printall", "lists the enabled damageables", [] {
    const std::vector<Damageable*> all = All();
    for (std::size_t i = 0; i < all.size(); ++i) Engine::Log::Message("{0} : {1}", i, Describe(*all[i]));
  });
}

}  // namespace Main::Console
