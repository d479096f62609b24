#pragma once
// LevelManagerConsoleCommands: "main.levels." commands that read the level index and jump between
// levels through the level manager.
//
//   main.levels.index [<int>]       reads, or sets, LevelManager.LevelIndex
//   main.levels.load.next           LevelManager.LoadNextLevel()
//   main.levels.load.preview        LevelManager.LoadPreviewLevel()
//   main.levels.load <int>          LevelIndex = index, then LevelManager.Restart()
//   main.levels.load <name>         the level of that exact asset name, first in the tutorial list
//                                   (index = its position), else in the main list (index = position
//                                   + the tutorial count), loaded as above; none: the error
//                                   "level with the name is not exist", and nothing loads
//   main.levels.restart             LevelManager.Restart()
//   main.levels.printall            "tutorials:", "{0} : {1}" per tutorial level, "mains:", then the
//                                   main levels numbered on from the tutorial count
// An index below 0, or a load without a level manager in the scene, fails and changes nothing.

#include "platform/console/console_commands.h"

namespace Main::Console {

class LevelManagerConsoleCommands {
 public:
  LevelManagerConsoleCommands() = delete;
  /// Adds the commands to `commands`.
  static void Register(Engine::ConsoleCommands& commands);
  /// Sets LevelIndex to `index` and restarts; checks first that the level exists and can be built.
  static void Load(int index);
};

}  // namespace Main::Console
