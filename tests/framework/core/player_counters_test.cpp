// PlayerStats and GlobalParameters: defaults on a fresh install, their stored keys and forms, the
// per-level attempt key and the level number's text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/global_parameters.h"
#include "framework/core/player_stats.h"
#include "framework/levels/level_manager.h"
#include "saving/save_system.h"
#include "tests/support/engine_test.h"

namespace {

using Main::Player::PlayerStats;

class PlayerCountersTest : public Testing::EngineTest {};

TEST_F(PlayerCountersTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
  const struct {
    const char* name;
    // Returning double lets the integer getters and the fractional level number share one table.
    std::function<double()> read;
    double expected;
  } cases[] = {
      {"PlaysCount", [] { return PlayerStats::PlaysCount(); }, 0},
      {"WinsCount", [] { return PlayerStats::WinsCount(); }, 0},
      {"SkinID", [] { return GlobalParameters::SkinID(); }, 0},
      {"AttemptCount", [] { return GlobalParameters::AttemptCount(); }, 0},
      {"DoubleLevelNumber", [] { return GlobalParameters::DoubleLevelNumber(); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(), c.expected);
  }
  // A getter that stored its default would leave a key here, and the player would no longer look
  // like a fresh install.
  EXPECT_TRUE(prefs().Keys().empty());
}

TEST_F(PlayerCountersTest, CountersAreStoredAsIntegersUnderTheirKeys) {
  const struct {
    const char* key;
    std::function<int()> read;
    std::function<void(int)> write;
  } cases[] = {
      {"PlaysCount", [] { return PlayerStats::PlaysCount(); }, [](int v) { PlayerStats::SetPlaysCount(v); }},
      {"WinsCount", [] { return PlayerStats::WinsCount(); }, [](int v) { PlayerStats::SetWinsCount(v); }},
      {"SkinIDG", [] { return GlobalParameters::SkinID(); }, [](int v) { GlobalParameters::SetSkinID(v); }},
      {"ATTEMPT_COUNT_0", [] { return GlobalParameters::AttemptCount(); },
       [](int v) { GlobalParameters::SetAttemptCount(v); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each write builds on what the getter reads back: 0 becomes 1, then 1 becomes 2, so the final
    // 2 needs both directions to use the same key. No LevelManager is created in this test, and
    // the attempt key then ends in index 0.
    c.write(c.read() + 1);
    c.write(c.read() + 1);
    EXPECT_EQ(prefs().KindOf(c.key), Engine::PreferenceKind::Int);
    EXPECT_EQ(prefs().GetInt(c.key), 2);
  }
}

TEST_F(PlayerCountersTest, TheAttemptCountFollowsTheCurrentLevelIndex) {
  using Main::Levels::LevelManager;
  world().CreateObject("Levels").AddComponent<LevelManager>();
  // The saved index has to be in place before Restart, which takes it up. The assertion then stops
  // the test if it is not 3, since the keys below depend on it.
  Main::Saving::SaveSystem::Save("RealLevelIndex", 3);
  LevelManager::Restart();
  ASSERT_EQ(LevelManager::CurrentLevelIndex(), 3);

  GlobalParameters::SetAttemptCount(GlobalParameters::AttemptCount() + 1);
  EXPECT_EQ(prefs().GetInt("ATTEMPT_COUNT_3", -1), 1);

  LevelManager::LoadNextLevel();
  // The step from 3 to 4 changes the key, so the count reads 0 again without creating an entry;
  // the write of 5 then has to leave level 3 at 1.
  EXPECT_EQ(GlobalParameters::AttemptCountKey(), "ATTEMPT_COUNT_4");
  EXPECT_EQ(GlobalParameters::AttemptCount(), 0);
  EXPECT_FALSE(prefs().HasKey("ATTEMPT_COUNT_4"));
  GlobalParameters::SetAttemptCount(5);
  EXPECT_EQ(prefs().GetInt("ATTEMPT_COUNT_3", -1), 1);
}

TEST_F(PlayerCountersTest, TheLevelNumberIsStoredAsDecimalTextThatReadsBackEqual) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2, "2"}, {2.5, "2.5"}, {0.1, "0.1"}, {-3, "-3"}, {123456789.125, "123456789.125"}, {1e21, "1e+21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GlobalParameters::SetDoubleLevelNumber(c.value);
    EXPECT_EQ(prefs().KindOf("LEVELNUM"), Engine::PreferenceKind::Text);
    EXPECT_EQ(prefs().GetString("LEVELNUM"), c.text);
    // Exact comparison holds because the text carries enough digits to restore the same double, as
    // with 0.1 or 123456789.125.
    EXPECT_EQ(GlobalParameters::DoubleLevelNumber(), c.value);
  }
}

TEST_F(PlayerCountersTest, AStoredLevelNumberThatIsNotANumberReadsOneAndIsReportedOnce) {
  for (const char* text : {"abc", "", "2abc", "1,5", " 2"}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    // A new world lets the warning appear again, as it is given once for repeated reads; the
    // cleared log keeps the count to this text alone.
    RestartWorld();
    log().Clear();
    Main::Saving::SaveSystem::Save<std::string>("LEVELNUM", text);
    EXPECT_EQ(GlobalParameters::DoubleLevelNumber(), 1.0);
    EXPECT_EQ(GlobalParameters::DoubleLevelNumber(), 1.0);
    EXPECT_EQ(log().Texts(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "\"LEVELNUM\""));
    // The parser throws on the same text for which the getter falls back to 1; a number with other
    // characters before or after it counts as malformed too.
    EXPECT_THROW(GlobalParameters::ParseLevelNumber(text), Main::Saving::SaveParseError);
  }
}

}  // namespace
