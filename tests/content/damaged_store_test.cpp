// A store damaged by hand or by another program: for each damaged value the game starts from it,
// plays a level to its win and goes on. The value is reported once as a warning naming its key, and
// the game uses the default or a clamped value; counters at the edge of their type saturate.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "content/loop_autoplay/game_run.h"
#include "framework/levels/levels_config.h"
#include "platform/prefs/memory_preference_store.h"
#include "tests/support/engine_test.h"

namespace {

using Content::LoopAutoplay::GameRunOptions;
using Content::LoopAutoplay::RunGame;
using Store = Engine::MemoryPreferenceStore;

// Runs a game on a preference store in which one value has been spoiled, and checks the run, the
// log and the store afterwards. A row of the table holds a function that does the damage and one
// that looks at the store after the level. The test prepares a store, damages it, plays one level
// through RunGame, counts the warnings that name the key and runs the row's check last. The
// fixture replaces the level list before that, so the values expected in the store follow from a
// list with a single main level.
struct DamagedValue {
  const char* name;
  const char* key;                          // reported in the warning
  std::function<void(Store&)> damage;       // on a store that has played before
  std::function<void(const Store&)> check;  // what the store holds after the level
};

// A tracked record that parses; the key and the type are filled in, so a case can spoil one of
// them and leave the rest well formed.
const char* kVariable = R"({"Key":"%s","Type":%d,"MaxIntValue":0,"CurrentIntValue":0,"AddIntValue":0})";

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const DamagedValue& c, std::ostream* out) {
  *out << c.name;
}

// snprintf cuts the text at 255 characters. The template and the short keys used here stay well
// below that; a cut record would no longer parse and would test a different fault.
std::string Variable(const char* key, int type) {
  char text[256];
  std::snprintf(text, sizeof text, kVariable, key, type);
  return text;
}

// The expected values include what the level itself adds. RealLevelIndex at -5 is taken as 0 and
// the win makes it 1. PlaysCount as text is taken as 0, then the start and the win add one each,
// giving 2. A counter at INT_MAX has to stay there, since one more would overflow.
const DamagedValue kCases[] = {
    {"LevelIndexBelowZero", "LevelIndex", [](Store& s) { s.SetInt("LevelIndex", -5); },
     [](const Store& s) { EXPECT_GE(s.GetInt("LevelIndex"), 0); }},
    {"LevelIndexAsText", "LevelIndex", [](Store& s) { s.SetString("LevelIndex", "3"); },
     [](const Store& s) { EXPECT_EQ(s.KindOf("LevelIndex"), Engine::PreferenceKind::Int); }},
    {"LevelIndexAtTheLargestInt", "LevelIndex", [](Store& s) { s.SetInt("LevelIndex", INT_MAX); },
     [](const Store& s) { EXPECT_EQ(s.GetInt("LevelIndex"), 0); }},  // wrapped to the first main level
    {"RealLevelIndexBelowZero", "RealLevelIndex", [](Store& s) { s.SetInt("RealLevelIndex", -5); },
     [](const Store& s) { EXPECT_EQ(s.GetInt("RealLevelIndex"), 1); }},
    {"RealLevelIndexAtTheLargestInt", "RealLevelIndex", [](Store& s) { s.SetInt("RealLevelIndex", INT_MAX); },
     [](const Store& s) { EXPECT_EQ(s.GetInt("RealLevelIndex"), INT_MAX); }},
    {"PlaysCountAtTheLargestInt", "PlaysCount", [](Store& s) { s.SetInt("PlaysCount", INT_MAX); },
     [](const Store& s) { EXPECT_EQ(s.GetInt("PlaysCount"), INT_MAX); }},
    {"PlaysCountAsText", "PlaysCount", [](Store& s) { s.SetString("PlaysCount", "many"); },
     [](const Store& s) { EXPECT_EQ(s.GetInt("PlaysCount"), 2); }},
    {"WinsCountAtTheLargestInt", "WinsCount", [](Store& s) { s.SetInt("WinsCount", INT_MAX); },
     [](const Store& s) { EXPECT_EQ(s.GetInt("WinsCount"), INT_MAX); }},
    {"AttemptCountAtTheLargestInt", "ATTEMPT_COUNT_0", [](Store& s) { s.SetInt("ATTEMPT_COUNT_0", INT_MAX); },
     [](const Store& s) { EXPECT_EQ(s.GetInt("ATTEMPT_COUNT_0"), INT_MAX); }},
    {"KeyCountAtTheLargestInt", "ss.keysCount", [](Store& s) { s.SetInt("ss.keysCount", INT_MAX); },
     [](const Store& s) { EXPECT_EQ(s.GetInt("WinsCount"), 1); }},
    {"KeyCountBelowZero", "ss.keysCount", [](Store& s) { s.SetInt("ss.keysCount", -3); },
     [](const Store& s) { EXPECT_GT(s.GetInt("ss.keysCount"), 0); }},
    {"LevelNumberThatIsNoNumber", "LEVELNUM", [](Store& s) { s.SetString("LEVELNUM", "abc"); },
     [](const Store& s) { EXPECT_EQ(s.GetString("LEVELNUM"), "2"); }},
    {"TrackedRecordThatDoesNotParse", "Analytics.Level Passed",
     [](Store& s) { s.SetString("Analytics.Level Passed", "{\"Key\":\"Level"); },
     [](const Store& s) {
       // The broken text must have been replaced by a record that carries its own key again.
       EXPECT_NE(s.GetString("Analytics.Level Passed").find("\"Key\":\"Level Passed\""), std::string::npos);
     }},
    {"TrackedRecordOfAnotherKey", "Analytics.Level Passed",
     [](Store& s) { s.SetString("Analytics.Level Passed", Variable("Some Other Statistic", 0)); },
     [](const Store& s) {
       // The key inside the record must not decide where it is saved: nothing may appear under the
       // foreign name, and the record must be back under its own.
       EXPECT_FALSE(s.HasKey("Analytics.Some Other Statistic"));
       EXPECT_NE(s.GetString("Analytics.Level Passed").find("\"Key\":\"Level Passed\""), std::string::npos);
     }},
    {"TrackedRecordWithoutAKindOfVariable", "Analytics.Level Passed",
     [](Store& s) { s.SetString("Analytics.Level Passed", Variable("Level Passed", 7)); },
     [](const Store& s) {
       // Type 7 was put in by the damage; the record saved after the level must hold type 0.
       EXPECT_NE(s.GetString("Analytics.Level Passed").find("\"Type\":0"), std::string::npos);
     }},
    {"SkinsRecordThatDoesNotParse", "Skins", [](Store& s) { s.SetString("Skins", "{\"OpenedIndexes\":[0,"); },
     [](const Store&) {}},
    {"DailyTimerThatDoesNotParse", "Meta.Daily.Timer",
     [](Store& s) { s.SetString("Meta.Daily.Timer", "[1,"); },
     [](const Store& s) {  // the reward was collected, which starts a new period
       EXPECT_NE(s.GetString("Meta.Daily.Timer").find("DataForSerializable"), std::string::npos);
     }},
    {"UpgradeLevelBelowZero", "shop.TowerDamage.Upgrades",
     [](Store& s) { s.SetInt("shop.TowerDamage.Upgrades", -3); },
     [](const Store&) {}},  // read as the first level; the value stays until the next purchase
};

// EngineTest supplies the log and the engine's state, and WithParamInterface supplies GetParam,
// which returns the row under test.
class DamagedStoreTest : public Testing::EngineTest, public ::testing::WithParamInterface<DamagedValue> {
 protected:
  /// One level the bot wins, as the only main level: the test follows the store, not the level list.
  DamagedStoreTest() {
    // With one main level the stored index has a single valid value, so an index of INT_MAX is
    // expected to end at 0.
    auto levels = std::make_shared<Main::Levels::LevelsConfig>();
    levels->Main.emplace_back(std::string("Levels/Tutorial1"));
    Main::Levels::LevelsConfig::OverrideInstance(levels);
  }

  // Plays one level on the caller's store, so the changes can be read there afterwards. The report
  // is copied out because the stream ends with this function.
  int Play(const std::shared_ptr<Store>& store, std::string& report) {
    std::ostringstream out;
    GameRunOptions options;
    options.levels = 1;
    options.acceptTerms = true;
    options.out = &out;
    options.preferences = store;
    const int code = RunGame(options);
    report = out.str();
    return code;
  }
};

TEST_P(DamagedStoreTest, TheGameStartsFromItPlaysALevelAndReportsTheValueOnce) {
  const DamagedValue& c = GetParam();
  auto store = std::make_shared<Store>();
  // Set before the damage, so that the damage has the last word on the store's contents.
  store->SetInt("LicenseAccept", 1);
  c.damage(*store);
  std::string report;
  EXPECT_EQ(Play(store, report), Content::LoopAutoplay::kExitAllWon) << report;
  EXPECT_NE(report.find("  win "), std::string::npos) << report;
  EXPECT_EQ(report.find("stalled"), std::string::npos) << report;
  int warnings = 0;
  // The key is searched for with its quotes, so a warning about "RealLevelIndex" does not count as
  // one about "LevelIndex". A line counts once, however often it names the key.
  for (const std::string& line : log().Texts(Engine::LogLevel::Warning))
    warnings += line.find("\"" + std::string(c.key) + "\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1) << "the warnings naming \"" << c.key << "\"";
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log().Texts(Engine::LogLevel::Error).empty()) << log().Texts(Engine::LogLevel::Error).front();
  c.check(*store);
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, DamagedStoreTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamagedValue>& value) {
                           return std::string(value.param.name);
                         });

}  // namespace
