/*
 * Turns typed level commands into calls on LevelManager, which holds the index and does the
 * building. The commands that build a level first check that a manager exists. Loading by name
 * only finds the index and then goes through Load, so both ways of naming a level pass the same
 * checks.
 */
#include "console/commands/level_manager_console_commands.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "console/commands/object_config_console_commands.h"
#include "framework/levels/level_manager.h"
#include "platform/core/log.h"

namespace Main::Console {

namespace {

using Main::Levels::LevelManager;

void RequireIndex(int index) {
  if (index < 0) throw std::out_of_range(fmt::format("the level index must be 0 or more (got {})", index));
}

void RequireManager() {
  if (LevelManager::Instance() == nullptr) throw std::logic_error("there is no LevelManager in the scene");
}

std::string LevelName(const Engine::AssetRef<Main::Levels::LevelDataBase>& level) {
  // The path is preferred because it needs no call to Get; the level's own name is used only when
  // the path is empty, and with neither the result is empty.
  return AssetShortName(!level.Path().empty() ? level.Path() : level.Get() ? level->Name() : std::string());
}

void LoadByName(const std::string& name) {
  const auto& config = LevelManager::Config();
  for (int i = 0; i < config.TutorialCount(); ++i)
    if (LevelName(config.Tutorial[static_cast<std::size_t>(i)]) == name)
      return LevelManagerConsoleCommands::Load(i);
  // Main levels share one index range with the tutorials and follow them: with 3 tutorials, the
  // main level at position 2 is loaded as index 5. A name present in both lists has already
  // returned the tutorial.
  for (int i = 0; i < config.MainCount(); ++i)
    if (LevelName(config.Main[static_cast<std::size_t>(i)]) == name)
      return LevelManagerConsoleCommands::Load(i + config.TutorialCount());
  Engine::Log::Error("level with the name is not exist");
}

}  // namespace

void LevelManagerConsoleCommands::Load(int index) {
  RequireIndex(index);
  RequireManager();
  LevelManager::Config().LevelAt(index);  // the level's data reads, or the command fails here
  // Stored only after all the checks, so a refused level leaves the old index in place. Restart
  // takes no index, so this has to come before it.
  LevelManager::SetLevelIndex(index);
  LevelManager::Restart();
}

void LevelManagerConsoleCommands::Register(Engine::ConsoleCommands& commands) {
  commands.Add("main.levels.index", "the index of the level to play",
               [] { return LevelManager::LevelIndex(); });
  // Only stores the number and does not restart, so no level manager is required here.
  commands.Add("main.levels.index", "sets the index of the level to play", [](int index) {
    RequireIndex(index);
    LevelManager::SetLevelIndex(index);
  });
  commands.Add("main.levels.load.next", "builds the level after the one built now", [] {
    RequireManager();
    LevelManager::LoadNextLevel();
  });
  commands.Add("main.levels.load.preview", "builds the level before the one built now", [] {
    RequireManager();
    LevelManager::LoadPreviewLevel();
  });
  commands.Add("main.levels.load", "plays the level of this index", &Load);
  commands.Add("main.levels.load", "plays the level of this asset name",
               [](std::string name) { LoadByName(name); });
  commands.Add("main.levels.restart", "builds the level to play again", [] {
    RequireManager();
    LevelManager::Restart();
  });
  commands.Add("main.levels.printall", "lists the tutorial and the main levels", [] {
    const auto& config = LevelManager::Config();
    Engine::Log::Message("tutorials:");
    for (int i = 0; i < config.TutorialCount(); ++i)
      Engine::Log::Message("{0} : {1}", i, LevelName(config.Tutorial[static_cast<std::size_t>(i)]));
    Engine::Log::Message("mains:");
    // The printed numbers are the ones that "main.levels.load" takes: with 3 tutorials the first
    // main level is listed as 3.
    for (int i = 0; i < config.MainCount(); ++i)
      Engine::Log::Message("{0} : {1}", i + config.TutorialCount(),
                           LevelName(config.Main[static_cast<std::size_t>(i)]));
  });
}

}  // namespace Main::Console
