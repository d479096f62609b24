/*
 * Turns a position in the endless level sequence into a loaded level asset. LevelAt decides
 * between the tutorial and main lists, and Resolve then checks the entry, loads it and words
 * errors with the list name and index.
 */
#include "framework/levels/levels_config.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace Main::Levels {

namespace {

std::shared_ptr<LevelDataBase> Resolve(const std::vector<Engine::AssetRef<LevelDataBase>>& list,
                                       std::string_view listName, int index) {
  // Checked while the index is still signed, since a negative value cast to size_t would become a
  // huge one.
  if (index < 0 || index >= static_cast<int>(list.size()))
    throw std::out_of_range(
        fmt::format("LevelsConfig.{}Level: the index is outside the list of {} levels (got {})", listName,
                    list.size(), index));
  const auto& ref = list[static_cast<std::size_t>(index)];
  if (!ref)
    throw std::invalid_argument(fmt::format("LevelsConfig.{}Level: the entry holds no level (got {}[{}])",
                                            listName, listName, index));
  // The asset registry's message names the file; this adds which entry of the configuration asked
  // for it, and passes the same kind of error on.
  try {
    return ref.Get();
  } catch (const Engine::AssetError& e) {
    throw Engine::AssetError(
        e.GetReason(), fmt::format("LevelsConfig.{}Level: cannot load the level of {}[{}] ({})", listName,
                                   listName, index, e.what()));
  }
}

}  // namespace

std::shared_ptr<LevelDataBase> LevelsConfig::TutorialLevel(int index) const {
  return Resolve(Tutorial, "Tutorial", index);
}

std::shared_ptr<LevelDataBase> LevelsConfig::MainLevel(int index) const {
  return Resolve(Main, "Main", index);
}

std::shared_ptr<LevelDataBase> LevelsConfig::LevelAt(int index) const {
  if (index < 0)
    throw std::range_error(fmt::format("LevelsConfig.LevelAt: the level index is below 0 (got {})", index));
  const int tutorials = TutorialCount();
  // With 2 tutorial and 3 main levels, index 1 is Tutorial[1], while index 6 becomes Main[(6 - 2)
  // % 3], which is Main[1].
  if (index < tutorials) return TutorialLevel(index);
  const int mains = MainCount();
  // Guards the remainder below against division by zero. Tutorial positions have already returned,
  // so they work even with an empty main list.
  if (mains == 0)
    throw std::logic_error(
        "LevelsConfig.LevelAt: the main list needs at least one level (got none in Configs/LevelsConfig)");
  // index >= T here, so the remainder is never negative.
  return MainLevel((index - tutorials) % mains);
}

}  // namespace Main::Levels
