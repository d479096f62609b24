/*
 * Checks what the level handler does at spawn, start, finish and destruction, mostly by reading
 * the scene's journal of signals. Win and Fail from the event bus are written to the same journal,
 * which lets one list prove the order between signals and bus events.
 */
#include <gtest/gtest.h>

#include "tests/gameplay/support/drawing_scene.h"

namespace {

class LevelHandlerTest : public Testing::DrawingSceneTest {
 protected:
  EventDisposal bus;
  void RecordResults() {
    EventManager::Add(MainEnumEvent::Win, Engine::Delegate<void()>([this] { journal.push_back("Win"); }))
        .AddTo(bus);
    EventManager::Add(MainEnumEvent::Fail, Engine::Delegate<void()>([this] { journal.push_back("Fail"); }))
        .AddTo(bus);
  }
};

TEST_F(LevelHandlerTest, ALevelStartsLockedAndAnnouncesItselfOnItsFirstFrame) {
  // Raised first, so that finding it lowered after Build proves the level locks drawing itself.
  assets.isDrawingEnable->SetValue(true);
  Build();
  EXPECT_FALSE(assets.isDrawingEnable->Value());
  EXPECT_EQ(Count("level-spawned"), 0);
  RunFrames(3);
  EXPECT_EQ(Count("level-spawned"), 1);
}

TEST_F(LevelHandlerTest, StartingTheGameEnablesDrawingThenSpawnsEnemiesThenTowers) {
  Build();
  RunFrames(1);
  bool enabledWhenSpawning = false;
  // The journal does not record the drawing flag, so it is sampled at the moment the enemies are
  // told to spawn.
  assets.spawnEnemies->AddCallback([&] { enabledWhenSpawning = assets.isDrawingEnable->Value(); });
  journal.clear();

  StartGame();

  EXPECT_TRUE(enabledWhenSpawning);
  EXPECT_EQ(journal, (std::vector<std::string>{"spawn-enemies", "spawn-towers"}));
}

TEST_F(LevelHandlerTest, EveryLevelFinishStopsTheTowersBeforeReportingTheResult) {
  Build();
  RecordResults();
  RunFrames(1);
  journal.clear();

  // Covers both ways in: the signal with either result, then the direct call.
  assets.levelFinish->Raise(true);
  assets.levelFinish->Raise(false);
  levelHandler->LevelFinish(true);

  EXPECT_EQ(journal, (std::vector<std::string>{"stop-shooting", "Win", "stop-shooting", "Fail",
                                               "stop-shooting", "Win"}));
}

TEST_F(LevelHandlerTest, ARebuiltLevelLeavesNoHandlerOfTheOldOneOnTheBus) {
  Build();
  RunFrames(1);
  world().Destroy(*level);
  RunFrames(1);
  journal.clear();

  StartGame();

  EXPECT_FALSE(assets.isDrawingEnable->Value());
  EXPECT_TRUE(journal.empty());
}

}  // namespace
