#pragma once
// The game's console commands, all in one call (development builds only).

#include "platform/console/console_commands.h"

namespace Main::Console {

/// Adds every command class's commands and parsers: "cfg.", "main.levels.", "meta.currency.", "g.",
/// "player.damageable" and "game.damageable.", and "help [prefix]", which lists them with their
/// parameters. `commands` must outlive what is added.
void AddGameCommands(Engine::ConsoleCommands& commands);

}  // namespace Main::Console
