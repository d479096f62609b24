#include "console/commands/game_console_commands.h"

#include "console/commands/currency_console_commands.h"
#include "console/commands/level_manager_console_commands.h"
#include "console/commands/object_config_console_commands.h"
#include "console/commands/player_console_commands.h"

namespace Main::Console {

void AddGameCommands(Engine::ConsoleCommands& commands) {
  ObjectConfigConsoleCommands::Register(commands);
  LevelManagerConsoleCommands::Register(commands);
  CurrencyConsoleCommands::Register(commands);
  GlobalConsoleCommands::Register(commands);
  PlayerConsoleCommands::Register(commands);
  DamageableConsoleCommands::Register(commands);
}

}  // namespace Main::Console
