/*
 * Fills the given command registry with the two forms of "help" and then hands it to each command
 * class's Register in turn. Help looks the registry up when the command is typed, not when it is
 * added, so it also lists the commands registered after it.
 */
#include "console/commands/game_console_commands.h"

#include "console/commands/currency_console_commands.h"
#include "console/commands/level_manager_console_commands.h"
#include "console/commands/object_config_console_commands.h"
#include "console/commands/player_console_commands.h"
#include "platform/core/log.h"

namespace Main::Console {

namespace {

/// "name parameters  description" for every form whose name starts with `prefix`.
void Help(const Engine::ConsoleCommands& commands, const std::string& prefix) {
  // One name can carry several forms, such as "main.levels.index" with and without a number, so
  // each form is logged on its own line.
  for (const std::string& name : commands.Complete(prefix))
    for (const Engine::ConsoleCommand* form : commands.Forms(name))
      Engine::Log::Message("{}  {}", form->Signature(), form->description);
}

}  // namespace

void AddGameCommands(Engine::ConsoleCommands& commands) {
  commands.Add("help", "lists every command", [&commands] { Help(commands, ""); });
  commands.Add("help", "lists the commands whose names start with the text",
               [&commands](std::string prefix) { Help(commands, prefix); });
  ObjectConfigConsoleCommands::Register(commands);
  LevelManagerConsoleCommands::Register(commands);
  CurrencyConsoleCommands::Register(commands);
  GlobalConsoleCommands::Register(commands);
  PlayerConsoleCommands::Register(commands);
  DamageableConsoleCommands::Register(commands);
}

}  // namespace Main::Console
