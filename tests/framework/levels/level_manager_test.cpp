// LevelManager: level selection, the two persistent counters, building through generators, replay
// browsing and the "Level Passed" statistic. The level list has T = 2 tutorial and M = 3 main levels.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/levels/level_extensions.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/rendering/render_settings.h"
#include "tests/framework/levels/levels_fixture.h"

namespace {

using Main::Levels::LevelManager;
using Strings = std::vector<std::string>;

class LevelManagerTest : public Testing::LevelsTest {
 protected:
  /// The calls since the last look, then forgets them.
  Strings TakeCalls() { return std::exchange(calls, {}); }
};

TEST_F(LevelManagerTest, UnlocksWalkTheTutorialOnceThenRepeatTheMainList) {
  AddRecordingManager();
  Strings indexChanges;
  LevelManager::LevelIndexChanged().AddListener(
      [&](int value) { indexChanges.push_back(std::to_string(value)); });

  LevelManager::Restart();
  EXPECT_EQ(TakeCalls(), Strings{"A.Generate Tutorial0"})
      << "a fresh install starts at the first tutorial level";
  EXPECT_EQ(LevelManager::CurrentLevelIndex(), 0);

  // With 2 tutorial and 3 main levels, index 1 is Tutorial1 and indexes 2 to 4 are Main0 to Main2.
  // The fifth unlock reaches 5, past the list, and wraps to 2, which is Main0 again.
  const char* expected[] = {"Tutorial1", "Main0", "Main1", "Main2", "Main0"};
  for (int unlock = 0; unlock < 5; ++unlock) {
    SCOPED_TRACE("unlock " + std::to_string(unlock + 1));
    LevelManager::UnlockNextLevel();
    // The unlock alone moves the selection; the level isn't built before the Restart that follows.
    EXPECT_EQ(LevelManager::LastLevelTemplate()->Name(), expected[unlock]);
    LevelManager::Restart();
    EXPECT_EQ(TakeCalls(), (Strings{"A.CleanUp", std::string("A.Generate ") + expected[unlock]}));
    EXPECT_EQ(LevelManager::CurrentLevelIndex(), unlock + 1);
  }
  // LevelIndex wraps back to the first main level, while RealLevelIndex goes on counting and holds
  // all five unlocks.
  EXPECT_EQ(prefs().GetInt("LevelIndex", -1), 2);
  EXPECT_EQ(prefs().GetInt("RealLevelIndex", -1), 5);
  EXPECT_EQ(indexChanges, (Strings{"1", "2", "3", "4", "5", "2"})) << "the wrapping unlock reports 5, then 2";

  // A new launch reads both counters back and builds the same level again.
  RestartWorld();
  UseLevels(2, 3);
  AddRecordingManager();
  // The stored LevelIndex 2 selects Main0 and the stored RealLevelIndex 5 becomes the current
  // index. There is no CleanUp, because this run has built nothing yet.
  LevelManager::Restart();
  EXPECT_EQ(TakeCalls(), Strings{"A.Generate Main0"});
  EXPECT_EQ(LevelManager::CurrentLevelIndex(), 5);
}

TEST_F(LevelManagerTest, SelectsTutorialThenMainRepeated) {
  enum class Op { Last, Next, Preview };
  // Next looks one position ahead of its argument and Preview one behind. Preview of 6 is thus
  // position 5, and (5 - 2) mod 3 = 0 gives Main0; Preview of 0 would be position -1 and throws.
  const struct {
    const char* name;
    Op op;
    int index;             // argument, or the LevelIndex for Last
    const char* expected;  // level name, or nullptr for a std::range_error
  } cases[] = {
      {"last at 0", Op::Last, 0, "Tutorial0"},
      {"last at 4", Op::Last, 4, "Main2"},
      {"last beyond the list (set by the console)", Op::Last, 7, "Main2"},
      {"last at a negative index", Op::Last, -1, nullptr},
      {"next of 0", Op::Next, 0, "Tutorial1"},
      {"next of 1 leaves the tutorial", Op::Next, 1, "Main0"},
      {"next of 6 is Main[(7 - 2) mod 3]", Op::Next, 6, "Main2"},
      {"preview of 1", Op::Preview, 1, "Tutorial0"},
      {"preview of 6", Op::Preview, 6, "Main0"},
      {"preview of 0 is below the first level", Op::Preview, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The selection is wrapped so that it runs inside the expectation, where a throw can be
    // caught.
    std::function<std::shared_ptr<Main::Levels::LevelDataBase>()> select;
    switch (c.op) {
      case Op::Last:
        // LastLevelTemplate takes no argument and reads the stored index, so that is written
        // first. It stays outside the wrapped call, so an exception from the setter can't pass for
        // the expected one.
        LevelManager::SetLevelIndex(c.index);
        select = [] { return LevelManager::LastLevelTemplate(); };
        break;
      case Op::Next:
        select = [&] { return LevelManager::NextLevelTemplate(c.index); };
        break;
      case Op::Preview:
        select = [&] { return LevelManager::PreviewLevelTemplate(c.index); };
        break;
    }
    if (c.expected == nullptr) {
      EXPECT_THROW(select(), std::range_error);
    } else {
      EXPECT_EQ(select()->Name(), c.expected);
    }
  }
}

TEST_F(LevelManagerTest, TutorialIndexMatchesOnlyTheBuiltTutorialAsset) {
  AddManager();
  // The cases build on one another: the one with nothing built has to come first, as a built level
  // stays current. The comparison is by asset and not by name, so a separate level also called
  // Tutorial0 doesn't match.
  const struct {
    const char* name;
    std::function<std::shared_ptr<Main::Levels::LevelDataBase>()> built;
    int index;
    bool expected;
  } cases[] = {
      {"nothing built yet", nullptr, 0, false},
      {"Tutorial1 built, index 1", [this] { return tutorial[1]; }, 1, true},
      {"Tutorial1 built, index 0", [this] { return tutorial[1]; }, 0, false},
      {"Tutorial1 built, index 2 is a main position", [this] { return tutorial[1]; }, 2, false},
      {"Tutorial1 built, negative index", [this] { return tutorial[1]; }, -1, false},
      {"Main0 built, index 1", [this] { return main[0]; }, 1, false},
      {"a copy of Tutorial0 is another asset", [] { return TemplateLevel("Tutorial0"); }, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty function means that this case builds nothing.
    if (c.built) LevelManager::Generate(c.built());
    EXPECT_EQ(LevelManager::IsTutorialLevelIndex(c.index), c.expected);
  }
}

TEST_F(LevelManagerTest, OnlyTheFirstBuildOfTheRunSkipsCleanUp) {
  AddRecordingManager({"A", "B"});
  // Writes down which level is current while the event is raised. On the first build that is none,
  // although Tutorial0 is current as soon as Restart returns, so a listener still sees the level
  // from before the build.
  LevelManager::LevelLoaded().AddListener([&] { calls.push_back("LevelLoaded, current " + CurrentName()); });

  LevelManager::Restart();
  EXPECT_EQ(TakeCalls(),
            (Strings{"A.Generate Tutorial0", "B.Generate Tutorial0", "LevelLoaded, current none"}));
  EXPECT_EQ(CurrentName(), "Tutorial0");

  LevelManager::Restart();
  // Both generators clean up before either of them generates.
  EXPECT_EQ(TakeCalls(), (Strings{"A.CleanUp", "B.CleanUp", "A.Generate Tutorial0", "B.Generate Tutorial0",
                                  "LevelLoaded, current Tutorial0"}));
}

TEST_F(LevelManagerTest, AWrongLevelKindStopsTheBuild) {
  auto& manager = AddManager();
  manager.Generators().emplace_back(&manager.gameObject().AddComponent<Main::Levels::SimpleLevelGenerator>());
  int loaded = 0;
  LevelManager::LevelLoaded().AddListener([&] { ++loaded; });
  LevelManager::Restart();
  // Confirms that a matching level does get through, so the refusal below is due to the level's
  // kind.
  ASSERT_EQ(loaded, 1);

  auto runner = std::make_shared<Main::Levels::RunnerLevelData>();
  auto fog = std::make_shared<Main::Levels::Fog>();
  // Enabled so that applying it by mistake would show up in the render settings.
  fog->IsEnable = true;
  runner->AdditionsData.push_back({fog});
  try {
    LevelManager::Generate(runner);
    FAIL() << "a runner level reached a template generator";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "этот уровень имеет другой тип");
  }
  // The refused build must leave things as they were: no further LevelLoaded and the old level
  // still current.
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(CurrentName(), "Tutorial0");
  EXPECT_FALSE(Engine::RenderSettings::Current().Fog()) << "the refused level's additions were applied";
}

TEST_F(LevelManagerTest, AFirstBuildThatFailsPartWayIsCleanedUpByTheNext) {
  auto& manager = AddManager();
  auto& simple = manager.gameObject().AddComponent<Main::Levels::SimpleLevelGenerator>();
  manager.Generators().emplace_back(&simple);
  // Placed second on purpose: the simple generator has already built its level when this one
  // rejects the template level, which leaves a build half done.
  manager.Generators().emplace_back(&manager.gameObject().AddComponent<Main::Levels::RunnerLevelGenerator>());

  EXPECT_THROW(LevelManager::Restart(), std::invalid_argument);
  // Kept before the second attempt, which replaces the generator's level with a new one.
  Engine::Ref<Engine::GameObject> halfBuilt = simple.Level();
  ASSERT_TRUE(halfBuilt);
  // Fails at the same point again, but the cleanup comes before generating. The failed first
  // attempt therefore has to count as a build, or its level would not be removed.
  EXPECT_THROW(LevelManager::Restart(), std::invalid_argument);
  EXPECT_TRUE(halfBuilt->IsDestroyRequested()) << "the first attempt's level would stay in the scene";
}

TEST_F(LevelManagerTest, BrowsingMovesTheCurrentIndexAndLeavesTheCountersAlone) {
  AddRecordingManager();
  // Three unlocks without a build put both counters at 3; the Restart then builds index 3, which
  // is Main1.
  for (int i = 0; i < 3; ++i) LevelManager::UnlockNextLevel();
  LevelManager::Restart();
  ASSERT_EQ(LevelManager::CurrentLevelIndex(), 3);
  // Discards the calls of that build, so the first step is compared with its own calls alone.
  TakeCalls();

  enum class Op { Preview, Next, NextLevel };
  const struct {
    const char* name;
    Op op;
    int current;
    const char* built;  // nullptr: the step fails and builds nothing
    int levelIndex;
    int passed;
  } steps[] = {
      {"back to 2", Op::Preview, 2, "Main0", 3, 3},
      {"back to 1", Op::Preview, 1, "Tutorial1", 3, 3},
      {"back to 0", Op::Preview, 0, "Tutorial0", 3, 3},
      {"nothing before 0", Op::Preview, 0, nullptr, 3, 3},
      {"next level browses to 1", Op::NextLevel, 1, "Tutorial1", 3, 3},
      {"next level browses to 2", Op::NextLevel, 2, "Main0", 3, 3},
      {"next level browses to 3", Op::NextLevel, 3, "Main1", 3, 3},
      {"at the passed count, next level unlocks and restarts", Op::NextLevel, 4, "Main2", 4, 4},
      {"load next goes past the passed count", Op::Next, 5, "Main0", 4, 4},
  };
  // Each step starts where the previous one ended, so their order matters. NextLevel merely
  // browses while the current index is below the passed count of 3. At 3 it unlocks, which raises
  // both counters to 4 and builds Main2. LoadNextLevel then moves to 5, Main0 by (5 - 2) mod 3,
  // and leaves the counters at 4.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    auto run = [&] {
      switch (s.op) {
        case Op::Preview:
          LevelManager::LoadPreviewLevel();
          break;
        case Op::Next:
          LevelManager::LoadNextLevel();
          break;
        case Op::NextLevel:
          LevelManager::NextLevel();
          break;
      }
    };
    if (s.built == nullptr) {
      EXPECT_THROW(run(), std::range_error);
      // The step must fail before any cleanup, so the level in the scene stays and the current
      // index remains 0.
      EXPECT_EQ(TakeCalls(), Strings{});
    } else {
      run();
      EXPECT_EQ(TakeCalls(), (Strings{"A.CleanUp", std::string("A.Generate ") + s.built}));
    }
    EXPECT_EQ(LevelManager::CurrentLevelIndex(), s.current);
    EXPECT_EQ(LevelManager::LevelIndex(), s.levelIndex);
    EXPECT_EQ(LevelManager::LastOpenedLevelIndex(), s.passed);
  }
}

TEST_F(LevelManagerTest, TheTrackerFollowsTheLevelIndexWhileTheManagerIsEnabled) {
  using Main::Meta::Analytics::VariableTracker;
  auto figures = [] {
    Main::Meta::Analytics::VariableData d;
    EXPECT_TRUE(VariableTracker::TryGetData("Level Passed", d));
    // In order: the current value, the highest one seen, the sum of the rises and the sum of the
    // drops.
    return std::vector<int>{d.CurrentIntValue, d.MaxIntValue, d.AddIntValue, d.ReducedIntValue};
  };
  // Stored before the manager exists, because enabling it is what records the value.
  prefs().SetInt("LevelIndex", 4);
  auto& manager = AddManager();
  EXPECT_EQ(figures(), (std::vector<int>{4, 4, 4, 0})) << "enabling records the stored index";

  LevelManager::UnlockNextLevel();  // 5, then wrapped to 2
  // From 4 to 5 adds 1 to the rises and lifts the maximum to 5; the wrap from 5 to 2 adds 3 to the
  // drops.
  EXPECT_EQ(figures(), (std::vector<int>{2, 5, 5, 3}));
  EXPECT_TRUE(prefs().HasKey("Analytics.Level Passed"));

  manager.gameObject().SetActive(false);
  LevelManager::SetLevelIndex(3);
  EXPECT_EQ(figures(), (std::vector<int>{2, 5, 5, 3})) << "a disabled manager no longer feeds the tracker";

  manager.gameObject().SetActive(true);
  // The change from 2 to 3 made while disabled is picked up now as a single rise of 1, which takes
  // the rises from 5 to 6.
  EXPECT_EQ(figures(), (std::vector<int>{3, 5, 6, 3})) << "enabling again tracks again";
}

}  // namespace
