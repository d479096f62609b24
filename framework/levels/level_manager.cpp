/*
 * Chooses the level to play, keeps the progress counters and runs the builds. Every load path
 * picks a level through LevelsConfig, records its position in CurrentLevel and ends in Generate,
 * which drives the generators of the registered instance. The state sits in one process-wide
 * record, so the static methods share it. Position changes come before the build, while
 * currentLevelData follows only after the LevelLoaded listeners have returned.
 */
#include "framework/levels/level_manager.h"

#include <fmt/format.h>

#include <climits>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/core/current_level.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/core/process_state.h"
#include "saving/save_system.h"
#include "saving/stored_values.h"

namespace Main::Levels {

namespace {

using Main::Saving::SaveSystem;
using Main::Saving::StoredValues;

struct LevelManagerState {
  Engine::Ref<LevelManager> instance;
  std::optional<int> levelIndex;  // the cached "LevelIndex", unset until first read
  std::shared_ptr<LevelDataBase> currentLevelData;
  bool firstBuild = true;
  Engine::CallbackList<> levelLoaded;
  Engine::CallbackList<int> levelIndexChanged;
};

LevelManagerState& State() {
  return Engine::ProcessState<LevelManagerState>();
}

}  // namespace

LevelManager* LevelManager::Instance() {
  return State().instance.Get();
}

LevelsConfig& LevelManager::Config() {
  return LevelsConfig::Instance();
}

int LevelManager::LevelIndex() {
  auto& state = State();
  // A damaged value (below 0, not an integer) must not fail every start: the first level is played.
  if (!state.levelIndex)
    state.levelIndex = StoredValues::LoadInt(LEVEL_INDEX_KEY, 0, "LevelManager.LevelIndex", 0);
  return *state.levelIndex;
}

void LevelManager::SetLevelIndex(int value) {
  auto& state = State();
  // Cached before the listeners run, so one that calls LevelIndex() already gets the new value.
  state.levelIndex = value;
  state.levelIndexChanged.Invoke(value);
  SaveSystem::Save(LEVEL_INDEX_KEY, value);
}

int LevelManager::LastOpenedLevelIndex() {
  return StoredValues::LoadInt(REAL_LEVEL_INDEX_KEY, 0, "LevelManager.LastOpenedLevelIndex", 0);
}

void LevelManager::SetLastOpenedLevelIndex(int value) {
  SaveSystem::Save(REAL_LEVEL_INDEX_KEY, value);
}

const std::shared_ptr<LevelDataBase>& LevelManager::CurrentLevelData() {
  return State().currentLevelData;
}

int LevelManager::CurrentLevelIndex() {
  return CurrentLevel::Index();
}

std::shared_ptr<LevelDataBase> LevelManager::LastLevelTemplate() {
  return Config().LevelAt(LevelIndex());
}

std::shared_ptr<LevelDataBase> LevelManager::NextLevelTemplate(int levelIndex) {
  // Tested before the addition below, because INT_MAX + 1 overflows a signed int.
  if (levelIndex == INT_MAX)
    throw std::overflow_error("LevelManager.NextLevelTemplate: there is no level after this index (got " +
                              std::to_string(levelIndex) + ")");
  return Config().LevelAt(levelIndex + 1);
}

std::shared_ptr<LevelDataBase> LevelManager::PreviewLevelTemplate(int levelIndex) {
  if (levelIndex <= 0)
    throw std::range_error(fmt::format(
        "LevelManager.PreviewLevelTemplate: there is no level before this index (got {})", levelIndex));
  return Config().LevelAt(levelIndex - 1);
}

void LevelManager::Restart() {
  // The position comes from the ever-growing counter and the level from the wrapped one. Both lead
  // to the same asset while the lists are unchanged: with 2 tutorial and 3 main levels, five
  // passes give position 5 and LevelIndex 2, and LevelAt returns Main[0] for either.
  CurrentLevel::SetIndex(LastOpenedLevelIndex());
  Generate(LastLevelTemplate());
}

void LevelManager::UnlockNextLevel() {
  SetLevelIndex(StoredValues::Increment(LEVEL_INDEX_KEY, LevelIndex(), "LevelManager.UnlockNextLevel"));
  SetLastOpenedLevelIndex(
      StoredValues::Increment(REAL_LEVEL_INDEX_KEY, LastOpenedLevelIndex(), "LevelManager.UnlockNextLevel"));
  const auto& config = Config();
  // Main levels occupy T to T + M - 1. With T = 2 and M = 3, passing index 4 gives 5, and 5 - 2 >=
  // 3 sends it back to 2, so the tutorial is not repeated.
  if (LevelIndex() - config.TutorialCount() >= config.MainCount()) SetLevelIndex(config.TutorialCount());
}

void LevelManager::LoadNextLevel() {
  // Fetched before the position moves, so a level that cannot be resolved leaves CurrentLevelIndex
  // as it was.
  auto data = NextLevelTemplate(CurrentLevelIndex());
  CurrentLevel::SetIndex(CurrentLevelIndex() + 1);
  Generate(data);
}

void LevelManager::LoadPreviewLevel() {
  auto data = PreviewLevelTemplate(CurrentLevelIndex());
  CurrentLevel::SetIndex(CurrentLevelIndex() - 1);
  Generate(data);
}

void LevelManager::NextLevel() {
  // The two differ after stepping back to an earlier level. With 7 levels passed and position 5,
  // this only moves on to 6; at position 7 the level counts as passed and progress advances.
  if (CurrentLevelIndex() != LastOpenedLevelIndex()) {
    LoadNextLevel();
  } else {
    UnlockNextLevel();
    Restart();
  }
}

bool LevelManager::IsTutorialLevelIndex(int index) {
  // TutorialLevel throws for an index outside the list, so such an index is answered here.
  if (index < 0 || index >= Config().TutorialCount()) return false;
  const auto& current = CurrentLevelData();
  // Compares the asset pointers, not their contents; null means that nothing has been built yet.
  return current != nullptr && current == Config().TutorialLevel(index);
}

void LevelManager::Generate(const std::shared_ptr<LevelDataBase>& level) {
  auto& state = State();
  LevelManager* manager = state.instance.Get();
  if (manager == nullptr)
    throw std::logic_error("LevelManager.Generate: there is no LevelManager in the scene");
  // Copied: a generator may change the scene, not the list it is called from.
  const auto generators = manager->_generators;
  if (!state.firstBuild)
    for (const auto& generator : generators)
      if (auto* g = generator.Get()) g->CleanUp();
  // From here a generator may have built something, so the next build cleans up even if this one
  // fails part-way; otherwise a half-built first level would stay in the scene for good.
  state.firstBuild = false;
  // A LevelGenerator throws on data of another kind, which also keeps the generators after it in
  // the list from running.
  for (const auto& generator : generators)
    if (auto* g = generator.Get()) g->Generate(level);
  state.levelLoaded.Invoke();
  // Assigned last, so a LevelLoaded listener that calls IsTutorialLevelIndex is still answered for
  // the previous level.
  state.currentLevelData = level;
}

Engine::CallbackList<>& LevelManager::LevelLoaded() {
  return State().levelLoaded;
}

Engine::CallbackList<int>& LevelManager::LevelIndexChanged() {
  return State().levelIndexChanged;
}

void LevelManager::OnCreated() {
  State().instance = this;
}

void LevelManager::OnEnabled() {
  Main::Meta::Analytics::VariableTracker::StartTrack(PASSED_LEVELS_KEY, LevelIndex(), LevelIndexChanged());
}

void LevelManager::OnDisabled() {
  // Must use the same key as StartTrack in OnEnabled.
  Main::Meta::Analytics::VariableTracker::EndTrack(PASSED_LEVELS_KEY);
}

}  // namespace Main::Levels
