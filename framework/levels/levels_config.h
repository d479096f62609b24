#pragma once
// LevelsConfig: the levels the game walks through, a tutorial list played once, then a main list
// repeated without end.
//
// Loaded from "Configs/LevelsConfig". Each entry is a level asset path (one file per level under
// resources/Levels/) or an inline level object:
//   {"$type": "LevelsConfig", "Tutorial": ["Levels/Tutorial1"], "Main": ["Levels/Level1", "Levels/Level2"]}
// Level files are read when a level is first selected. `Main` must hold at least one level.

#include <memory>
#include <string_view>
#include <vector>

#include "framework/config/object_config.h"
#include "framework/levels/level_data.h"

namespace Main::Levels {

class LevelsConfig : public Configuration::ObjectConfig<LevelsConfig> {
 public:
  /// Played in order, once, from the first launch on.
  std::vector<Engine::AssetRef<LevelDataBase>> Tutorial;
  /// Played in order after the tutorial, and again from the first after the last.
  std::vector<Engine::AssetRef<LevelDataBase>> Main;

  /// T, the number of tutorial levels.
  int TutorialCount() const { return static_cast<int>(Tutorial.size()); }
  /// M, the number of main levels.
  int MainCount() const { return static_cast<int>(Main.size()); }

  /// The level of position `index` in the unbounded sequence (the tutorial, then the main list
  /// repeated): Tutorial[index] below T, otherwise Main[(index - T) mod M]. Throws std::range_error for
  /// a negative index, std::logic_error when a main level is wanted and `Main` is empty,
  /// std::invalid_argument for an entry that holds no level, and Engine::AssetError (naming the
  /// entry and the file) for a level file that is missing or cannot be read.
  std::shared_ptr<LevelDataBase> LevelAt(int index) const;
  /// The level of Tutorial[index] (0 <= index < T), resolved as LevelAt does.
  std::shared_ptr<LevelDataBase> TutorialLevel(int index) const;
  /// The level of Main[index] (0 <= index < M), resolved as LevelAt does.
  std::shared_ptr<LevelDataBase> MainLevel(int index) const;

  QUILLON_CONFIG(LevelsConfig, Tutorial, Main)
};

}  // namespace Main::Levels
