// GameLogic and GameStateHandler: the order of events of one level, the first-launch counters, the
// result honoured once and only while playing, the delayed result popup, next level and restart,
// and the pause flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/player.h"
#include "tests/framework/game/game_loop_fixture.h"

namespace {

using Main::Levels::LevelManager;

class GameLoopTest : public Testing::GameLoopTest {};

TEST_F(GameLoopTest, OneLevelRunsTheEventsInOrder) {
  // Plain and typed events are appended to one shared list, so their relative order can be
  // compared.
  Record({MainEnumEvent::Restart, MainEnumEvent::Clear, MainEnumEvent::GeneratePlayer,
          MainEnumEvent::PrepareGame, PopupsEnum::OpenStartGame, GameStatesEM::StartGame, MainEnumEvent::Win,
          GameStatesEM::EndGame, GameStatesEM::OnWin, MainEnumEvent::NextLevel});
  RecordTyped<GameLogic::LevelPayload>(MainEnumEvent::PrepareLevel);
  RecordTyped<GameLogic::LevelPayload>(MainEnumEvent::PreparePlayer);
  RecordTyped<Engine::Ref<Main::Game::Player>>(GenerateEnumEM::SetPlayer);
  RecordTyped<Main::Meta::Economic::CurrencyReward>(PopupsEnum::OpenWinPopup);
  // LevelLoaded is an event of the LevelManager and not of the bus, so it is written into the list
  // by hand.
  LevelManager::LevelLoaded().AddListener([this] { Raised().push_back("LevelLoaded"); });

  LaunchAndWin();
  ASSERT_TRUE(RunUntil([&] { return Count<WinPopup>() == 1; }, 5.0f));
  world().FindObjectsOfType<WinPopup>(true)[0]->NextLevel();
  RunFrames(1);

  // The launch and the step to the next level must run this same sequence, so it is expected twice
  // around the six events of the played level: 9 + 6 + 9 = 24 entries.
  const std::vector<std::string> prepare = {"Restart",       "Clear",          "PrepareLevel",
                                            "PreparePlayer", "GeneratePlayer", "SetPlayer",
                                            "PrepareGame",   "LevelLoaded",    "OpenStartGame"};
  std::vector<std::string> expected = prepare;
  for (const char* e : {"StartGame", "Win", "EndGame", "OnWin", "OpenWinPopup", "NextLevel"})
    expected.push_back(e);
  expected.insert(expected.end(), prepare.begin(), prepare.end());
  EXPECT_EQ(Raised(), expected);
}

TEST_F(GameLoopTest, FirstLaunchCountsThePlayAndTheAttemptAndShowsTheStartPopup) {
  BuildScene();
  RunFrames(1);
  // StoredInt gives -1 for a missing key, so a 1 here was really written.
  EXPECT_EQ(StoredInt("PlaysCount"), 1);
  EXPECT_EQ(StoredInt("ATTEMPT_COUNT_0"), 1);
  EXPECT_EQ(LevelManager::CurrentLevelData()->Name(), "Main0");
  RunFrames(1);
  EXPECT_EQ(Count<StartGamePopup>(), 1) << "the start popup is built on the frame after the request";
  EXPECT_FALSE(states->IsStarted()) << "waiting for start";
}

TEST_F(GameLoopTest, PreparePayloadIsTheLevelCurrentBeforeTheBuild) {
  std::vector<std::string> payloads;
  for (auto key : {MainEnumEvent::PrepareLevel, MainEnumEvent::PreparePlayer})
    EventManager::Add<GameLogic::LevelPayload>(key, [&](const GameLogic::LevelPayload& level) {
      // At launch no level is current yet, and both payloads arrive empty.
      payloads.push_back(level ? level->Name() : "unset");
    }).AddTo(Recording());
  LaunchAndWin();
  ASSERT_TRUE(RunUntil([&] { return Count<WinPopup>() == 1; }, 5.0f));
  world().FindObjectsOfType<WinPopup>(true)[0]->NextLevel();
  RunFrames(1);
  // The second pair names Main0, the level just finished, although Main1 is current once the build
  // is done. A handler of these two events can't learn the coming level from the payload.
  EXPECT_EQ(payloads, (std::vector<std::string>{"unset", "unset", "Main0", "Main0"}));
  EXPECT_EQ(LevelManager::CurrentLevelData()->Name(), "Main1");
}

TEST_F(GameLoopTest, AWinIsHonouredOnceAndItsPopupOpensAfterTheDelay) {
  LaunchAndWin();
  // The first Win has already ended the level, so this one must neither raise WinsCount to 2 nor
  // queue another popup.
  EventManager::Invoke(MainEnumEvent::Win);
  EXPECT_EQ(StoredInt("WinsCount"), 1);
  EXPECT_FALSE(states->IsStarted());
  // The two waits bracket the 3 s delay: nothing at 2.9 s, popup and sound by 3.1 s.
  RunFor(2.9f);
  EXPECT_EQ(Count<WinPopup>(), 0) << "3 s of game time first";
  EXPECT_EQ(Plays("Win"), 0);
  RunFor(0.2f);
  EXPECT_EQ(Count<WinPopup>(), 1);
  EXPECT_EQ(Plays("Win"), 1);
  // Longer than another full delay, so a popup queued by the second Win would have appeared by
  // now.
  RunFor(5.0f);
  EXPECT_EQ(Count<WinPopup>(), 1) << "the second Win opened nothing";
  EXPECT_EQ(StoredInt("WinsCount"), 1);
}

TEST_F(GameLoopTest, AFailPlaysLoseAndOpensTheLosePopupAfterItsDelay) {
  // The game reads this same config object, which the fixture installed as the instance, so the
  // change takes effect without a rebuild. The checks at 0.9 s and 1.1 s bracket it.
  delays->AfterLose = 1.0f;
  Launch();
  StartLevel();
  EventManager::Invoke(MainEnumEvent::Fail);
  EventManager::Invoke(MainEnumEvent::Win);
  EXPECT_FALSE(states->IsStarted());
  RunFor(0.9f);
  EXPECT_EQ(Count<LosePopup>(), 0);
  RunFor(0.2f);
  EXPECT_EQ(Count<LosePopup>(), 1);
  EXPECT_EQ(Plays("Lose"), 1);
  // By the end 5.1 s have passed since the ignored Win, well beyond the 3 s win delay. A WinsCount
  // of -1 means the key was never stored.
  RunFor(4.0f);
  EXPECT_EQ(Count<WinPopup>(), 0) << "the Win after the Fail was ignored";
  EXPECT_EQ(StoredInt("WinsCount"), -1);
}

TEST_F(GameLoopTest, AResultBeforeTheStartPopupClosedDoesNothing) {
  Record({GameStatesEM::EndGame, GameStatesEM::OnWin, GameStatesEM::OnFail});
  Launch();
  for (auto result : {MainEnumEvent::Fail, MainEnumEvent::Win}) {
    SCOPED_TRACE(Engine::EnumName(result));
    EventManager::Invoke(result);
    // Outlasts the 3 s win delay, so a popup that was merely postponed would show up too.
    RunFor(4.0f);
    EXPECT_TRUE(Raised().empty());
    EXPECT_EQ(Count<LosePopup>() + Count<WinPopup>(), 0);
    EXPECT_EQ(Count<StartGamePopup>(), 1);
    EXPECT_FALSE(prefs().HasKey("WinsCount"));
  }
}

TEST_F(GameLoopTest, ResultPopupWaitsAtLeastOneFrameAndScaledTime) {
  const struct {
    const char* name;
    float afterWin;
    float timeScale;
    float pending;  // seconds of real time the popup is still not requested
  } cases[] = {
      {"a delay of 0 opens on a later frame", 0.0f, 1.0f, 0.0f},
      {"the delay runs in scaled time", 1.0f, 0.5f, 1.9f},
      {"a time scale of 0 holds it", 0.5f, 0.0f, 3.0f},
  };
  RecordTyped<Main::Meta::Economic::CurrencyReward>(PopupsEnum::OpenWinPopup);
  Launch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    delays->AfterWin = c.afterWin;
    // The previous case leaves its own time scale behind, and waiting for the start popup needs
    // normal time.
    world().Clocks().SetTimeScale(1.0f);
    // The first case uses the popup from Launch; the later ones follow an ended level and need a
    // restart to get a new one.
    if (Count<StartGamePopup>() == 0) {
      EventManager::Invoke(MainEnumEvent::Restart);
      ASSERT_TRUE(RunUntil([&] { return Count<StartGamePopup>() == 1; }, 2.0f));
    }
    StartLevel();
    // Drops the OpenWinPopup recorded by the previous case, which would break the empty checks
    // below.
    Raised().clear();
    world().Clocks().SetTimeScale(c.timeScale);
    EventManager::Invoke(MainEnumEvent::Win);
    EXPECT_TRUE(Raised().empty()) << "never within the raise of Win";
    // With a delay of 0 a single frame may open the popup, so no time is run before the check. At
    // scale 0.5, 1.9 s of real time is 0.95 s of game time, just short of the 1 s delay.
    if (c.pending > 0.0f) RunFor(c.pending);
    EXPECT_TRUE(Raised().empty());
    if (c.timeScale == 0.0f) world().Clocks().SetTimeScale(1.0f);
    // The scaled case gains 0.1 s of game time and reaches 1.05 s. The held case made no progress
    // at scale 0, so after the scale is restored it needs its whole 0.5 s delay, plus a margin.
    RunFor(c.timeScale == 0.0f ? c.afterWin + 0.1f : 0.2f);
    EXPECT_EQ(Raised(), std::vector<std::string>{"OpenWinPopup"});
  }
}

TEST_F(GameLoopTest, ARestartDuringTheDelayDoesNotCancelTheResultPopup) {
  LaunchAndWin();
  RunFor(1.0f);
  EventManager::Invoke(MainEnumEvent::Restart);
  EXPECT_EQ(StoredInt("PlaysCount"), 2);
  // 1 s of the 3 s delay is already used, so the popup is due in about 2 s, inside this limit.
  ASSERT_TRUE(RunUntil([&] { return Count<WinPopup>() == 1; }, 2.5f));
  EXPECT_EQ(StoredInt("ATTEMPT_COUNT_0"), 2) << "the same level was built again";
}

TEST_F(GameLoopTest, NextLevelAdvancesTheStoredIndexAndCountsAttemptsPerLevel) {
  LaunchAndWin();
  ASSERT_TRUE(RunUntil([&] { return Count<WinPopup>() == 1; }, 5.0f));
  world().FindObjectsOfType<WinPopup>(true)[0]->NextLevel();
  // Waits for both conditions, since the start popup of the new level and the closing of the win
  // popup need not fall on the same frame.
  ASSERT_TRUE(RunUntil([&] { return Count<StartGamePopup>() == 1 && Count<WinPopup>() == 0; }, 2.0f));
  EXPECT_EQ(StoredInt("LevelIndex"), 1);
  EXPECT_EQ(StoredInt("RealLevelIndex"), 1);
  EXPECT_EQ(LevelManager::CurrentLevelIndex(), 1);
  // Attempts are stored per level index, so each level has 1, while PlaysCount runs across levels
  // and reaches 2.
  EXPECT_EQ(StoredInt("ATTEMPT_COUNT_0"), 1);
  EXPECT_EQ(StoredInt("ATTEMPT_COUNT_1"), 1);
  EXPECT_EQ(StoredInt("PlaysCount"), 2);
  EXPECT_EQ(LevelManager::CurrentLevelData()->Name(), "Main1");
}

TEST_F(GameLoopTest, EachPauseFlipsTheFlagWhateverTheState) {
  Launch();
  const struct {
    const char* name;
    int raises;
    bool paused;
  } cases[] = {
      {"once pauses", 1, true}, {"twice leaves it as it was", 2, false}, {"three times pauses", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the flag back to unpaused for each case; the call is made just when it is set,
    // because SetPause flips it.
    if (states->IsPaused()) states->SetPause(false);
    for (int i = 0; i < c.raises; ++i) EventManager::Invoke(MainEnumEvent::Pause);
    EXPECT_EQ(states->IsPaused(), c.paused);
  }
  // The last case left the flag on, so the two calls turn it off and on again.
  states->SetPause(true);
  states->SetPause(true);
  EXPECT_TRUE(states->IsPaused()) << "SetPause flips, whatever it is given";
  EventManager::Invoke(MainEnumEvent::Restart);
  EXPECT_TRUE(states->IsPaused()) << "a restart does not reset it";
}

TEST_F(GameLoopTest, StartAndEndReachTheHandlersListsAndTheEventAssets) {
  struct Counter : Tessel::GameEvents::IGameEventListener<Tessel::Void> {
    int calls = 0;
    void OnEventInvoked(Tessel::Void) override { ++calls; }
  } started, ended;
  gameStarted->RegisterListener(&started);
  gameEnded->RegisterListener(&ended);
  std::vector<std::string> lists;
  Launch();
  // Each entry notes the flag as seen from inside the callback: it must already have changed when
  // the lists are called.
  states->Started().AddListener([&] { lists.push_back(states->IsStarted() ? "Started:on" : "Started:off"); });
  states->Ended().AddListener([&] { lists.push_back(states->IsStarted() ? "Ended:on" : "Ended:off"); });
  StartLevel();
  EventManager::Invoke(MainEnumEvent::Fail);
  EXPECT_EQ(lists, (std::vector<std::string>{"Started:on", "Ended:off"}));
  EXPECT_EQ(started.calls, 1);
  EXPECT_EQ(ended.calls, 1);

  // With both assets unset, the raises below must pass without an error and leave the counters at
  // 1.
  provider->SetGameStartedEvent(nullptr);
  provider->SetGameEndedEvent(nullptr);
  EventManager::Invoke(GameStatesEM::StartGame);
  EventManager::Invoke(GameStatesEM::EndGame);
  EXPECT_EQ(started.calls, 1) << "unset assets are skipped";
  // The counters are locals of this test, while the event assets belong to the fixture and live
  // longer, so they must not keep these pointers.
  gameStarted->UnregisterListener(&started);
  gameEnded->UnregisterListener(&ended);
}

TEST_F(GameLoopTest, TheWinRewardCountsOnlyWhatWasCreditedAfterTheLevelEnded) {
  // OnWin comes after EndGame, where the earned counter is reset. The 7 earned in play are
  // therefore dropped from the reward, and these 5 are what it holds.
  EventManager::Add(GameStatesEM::OnWin, Engine::Delegate<void()>([this] { coins->AddTo(5); }))
      .AddTo(Recording());
  // -1 tells an event that never came from a reward of 0.
  int rewarded = -1;
  EventManager::Add<Main::Meta::Economic::CurrencyReward>(PopupsEnum::OpenWinPopup,
                                                          [&](const Main::Meta::Economic::CurrencyReward& r) {
                                                            rewarded = r.Count;
                                                            EXPECT_EQ(r.Currency.Get(), coins);
                                                          })
      .AddTo(Recording());
  Launch();
  StartLevel();
  coins->AddTo(7);  // earned during play
  EventManager::Invoke(MainEnumEvent::Win);
  ASSERT_TRUE(RunUntil([&] { return Count<WinPopup>() == 1; }, 5.0f));
  EXPECT_EQ(rewarded, 5);
  EXPECT_EQ(world().FindObjectsOfType<WinPopup>(true)[0]->Reward().Count, 5);
  EXPECT_EQ(coins->Count(), 12);
}

TEST_F(GameLoopTest, TheEarnedCounterFollowsItsCurrencyOnlyWhileEnabled) {
  BuildScene();
  // The count goes 0, 3, 1, so the differences are +3 and -2 and add up to 1.
  coins->AddTo(3);
  coins->SetCount(1);
  EXPECT_EQ(earned->Count(), 1) << "signed differences add up";
  earned->SetEnabled(false);
  coins->AddTo(4);
  EventManager::Invoke(GameStatesEM::EndGame);
  EXPECT_EQ(earned->Count(), 1) << "neither counted nor reset while disabled";
  earned->SetEnabled(true);
  // The 4 credited while disabled are not caught up on: the counter goes from 1 to 3, although the
  // currency now stands at 7.
  coins->AddTo(2);
  EXPECT_EQ(earned->Count(), 3);
  EventManager::Invoke(GameStatesEM::EndGame);
  EXPECT_EQ(earned->Count(), 0);
  EXPECT_EQ(earned->GenerateReward().Count, 0);
}

}  // namespace
