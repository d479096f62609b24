#pragma once
// LevelManager: which level is played, the progress kept across launches, and building the chosen
// level through the scene's generators.
//
// Two persistent counters:
//   LevelIndex            "LevelIndex": position in the level sequence (the tutorial, then the main
//                         list); an unlock past the last main level wraps to the first main level.
//   LastOpenedLevelIndex  "RealLevelIndex": the count of levels passed; it only grows.
// CurrentLevelIndex is the position in the unbounded sequence (tutorial, then main repeated) of the
// level built now; it is kept in memory only, in CurrentLevel (framework core), which this class alone
// writes.
//
// All state except Generators() is process-wide and outlives the component; the static operations
// build with the generators of the instance (the last LevelManager created). Main thread only.
// Builds are synchronous: the new level's objects exist when Generate returns, and LevelLoaded
// listeners run inside it, still seeing the previous CurrentLevelData.
//
// While enabled, the component feeds LevelIndex to the variable tracker under "Level Passed".

#include <memory>
#include <string_view>
#include <vector>

#include "framework/levels/level_data.h"
#include "framework/levels/level_generators.h"
#include "framework/levels/levels_config.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Main::Levels {

class LevelManager : public Engine::Component {
 public:
  /// The variable tracker key under which the level index is tracked.
  static constexpr std::string_view PASSED_LEVELS_KEY = "Level Passed";
  static constexpr std::string_view LEVEL_INDEX_KEY = "LevelIndex";
  static constexpr std::string_view REAL_LEVEL_INDEX_KEY = "RealLevelIndex";

  /// The generators that build every level, in list order (filled when the scene is set up).
  /// A generator that was destroyed is skipped.
  std::vector<Engine::Ref<LevelGeneratorBase>>& Generators() { return _generators; }
  const std::vector<Engine::Ref<LevelGeneratorBase>>& Generators() const { return _generators; }

  /// The last LevelManager created, or null when it is gone.
  static LevelManager* Instance();
  /// LevelsConfig::Instance().
  static LevelsConfig& Config();

  /// Index of the level to play: read from "LevelIndex" (default 0) on first use, then cached.
  static int LevelIndex();
  /// Caches `value`, calls LevelIndexChanged(value), then saves "LevelIndex".
  static void SetLevelIndex(int value);
  /// Count of levels passed, read from "RealLevelIndex" (default 0) on every call.
  static int LastOpenedLevelIndex();
  /// Saves "RealLevelIndex".
  static void SetLastOpenedLevelIndex(int value);

  /// The level built last (null before the first build of the run).
  static const std::shared_ptr<LevelDataBase>& CurrentLevelData();
  /// Its position in the unbounded sequence (0 before the first build).
  static int CurrentLevelIndex();

  /// The level selected by LevelIndex.
  static std::shared_ptr<LevelDataBase> LastLevelTemplate();
  /// The level selected by `levelIndex` + 1.
  static std::shared_ptr<LevelDataBase> NextLevelTemplate(int levelIndex);
  /// The level selected by `levelIndex` - 1; throws std::range_error when that is below 0.
  static std::shared_ptr<LevelDataBase> PreviewLevelTemplate(int levelIndex);

  /// CurrentLevelIndex = LastOpenedLevelIndex, then builds LastLevelTemplate. The game loop calls it
  /// at every level start.
  static void Restart();
  /// LevelIndex + 1 and LastOpenedLevelIndex + 1, both saved; a LevelIndex past the last main level
  /// becomes T, the first main level (LevelIndexChanged is then called a second time).
  static void UnlockNextLevel();
  /// Builds the level after CurrentLevelIndex and steps CurrentLevelIndex on; counters untouched.
  static void LoadNextLevel();
  /// Builds the level before CurrentLevelIndex and steps CurrentLevelIndex back; counters untouched.
  /// At CurrentLevelIndex 0 it throws std::range_error and builds nothing.
  static void LoadPreviewLevel();
  /// LoadNextLevel while CurrentLevelIndex differs from LastOpenedLevelIndex; otherwise
  /// UnlockNextLevel, then Restart.
  static void NextLevel();
  /// Whether `index` is a tutorial position and the level built now is that tutorial level's asset.
  static bool IsTutorialLevelIndex(int index);

  /// Builds `level`: CleanUp() of every generator (not on the first build of the run), Generate(level)
  /// on every generator, the LevelLoaded listeners, then CurrentLevelData = level. A generator's
  /// error stops the build and reaches the caller; LevelLoaded is not called then and
  /// CurrentLevelData keeps its value. Throws std::logic_error when there is no LevelManager.
  static void Generate(const std::shared_ptr<LevelDataBase>& level);

  /// Called after each build.
  static Engine::CallbackList<>& LevelLoaded();
  /// Called with the new value on every assignment of LevelIndex.
  static Engine::CallbackList<int>& LevelIndexChanged();

 protected:
  /// Records this component as the instance.
  void OnCreated() override;
  /// Starts tracking LevelIndex under PASSED_LEVELS_KEY.
  void OnEnabled() override;
  /// Ends that tracking.
  void OnDisabled() override;

 private:
  std::vector<Engine::Ref<LevelGeneratorBase>> _generators;
};

}  // namespace Main::Levels
