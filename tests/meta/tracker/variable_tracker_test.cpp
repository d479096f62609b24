/*
 * Exercises the variable tracker, which keeps a current value, a maximum and running totals of
 * increases and decreases per key, as ints or floats. A change goes into the in-memory records
 * first, then to the listeners, and then either straight to the preferences under "Analytics."
 * plus the key or into a queue that SaveAllDirty empties. The tests look at both ends of that
 * path: Data asks the tracker, Stored reads the preferences directly. Restarting the world begins
 * a new run, in which the figures have to come back from the preferences.
 */
#include <gtest/gtest.h>

#include <climits>

#include "meta/tracker/analytics_config.h"
#include "meta/tracker/analytics_extensions.h"
#include "meta/tracker/tracking_variable.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/shared/callback_list.h"
#include "saving/save_system.h"
#include "tests/support/engine_test.h"

namespace Main::Meta::Analytics::Example {
// The key test spells out this type's full name, so moving or renaming it changes the expected
// strings.
struct TrackMaxScoreExample {};
}  // namespace Main::Meta::Analytics::Example

namespace {

using Main::Meta::Analytics::AnalyticsConfig;
using Main::Meta::Analytics::AnalyticsExtensions;
using Main::Meta::Analytics::TrackingType;
using Main::Meta::Analytics::TrackingVariable;
using Main::Meta::Analytics::TrackingVariableType;
using Main::Meta::Analytics::VariableData;
using Main::Meta::Analytics::VariableTracker;

class VariableTrackerTest : public Testing::EngineTest {
 protected:
  // Call this before the run's first tracked change, because the tracker reads auto-save once and
  // a later override would not reach it.
  void UseConfig(bool enabled, bool autoSave) {
    auto json = Engine::Json{
        {"$type", "AnalyticsConfig"}, {"_enableVariableTracking", enabled}, {"_isAutoSave", autoSave}};
    // The cast yields null when the JSON's "$type" gives another class, so that name has to match
    // AnalyticsConfig.
    AnalyticsConfig::OverrideInstance(
        std::dynamic_pointer_cast<AnalyticsConfig>(Engine::Assets::FromJson(json, "test")));
  }
  /// The record stored under "Analytics." + key, parsed; nullopt when nothing is stored.
  std::optional<VariableData> Stored(const std::string& key) {
    // Asking first keeps "nothing stored" apart from a stored record whose figures are all zero,
    // which BindKey can produce.
    if (!prefs().HasKey("Analytics." + key)) return std::nullopt;
    VariableData d;
    Engine::FromJson(Engine::ParseJson(prefs().GetString("Analytics." + key), key), d);
    return d;
  }
  VariableData Data(const std::string& key) {
    VariableData d;
    // A failed look-up is reported but does not stop the test; the caller then compares whatever
    // TryGetData left in d.
    EXPECT_TRUE(VariableTracker::TryGetData(key, d));
    return d;
  }
};

// Type stays at its default, so comparing this with the result of an int change also relies on
// that default being Int.
VariableData Ints(int max, int current, int added, int reduced) {
  VariableData d;
  d.Key = "k";
  d.MaxIntValue = max;
  d.CurrentIntValue = current;
  d.AddIntValue = added;
  d.ReducedIntValue = reduced;
  return d;
}

// Takes the base record by value and overwrites the Type and the four float figures, so int
// figures set by Ints survive and a case can expect both kinds in one record.
VariableData Floats(VariableData d, float max, float current, float added, float reduced) {
  d.Type = TrackingVariableType::Float;
  d.MaxFloatValue = max;
  d.CurrentFloatValue = current;
  d.AddFloatValue = added;
  d.ReducedFloatValue = reduced;
  return d;
}

// A fresh variable starts at 0 and its totals grow by the difference to the previous value.
// Updates 5, 3, 8 give +5, -2, +5: added 10, reduced 2, maximum 8. Adds of -3 and +2 end at -1
// with the maximum still 0, since the starting 0 counts too.
TEST_F(VariableTrackerTest, ChangesKeepCurrentMaximumAndTotals) {
  enum class Op { Update, UpdateFloat, Add, AddFloat };
  struct Step {
    Op op;
    // A double holds each int exactly, INT_MAX included, where a float would round 2147483647 up
    // to 2147483648.
    double value;
  };
  // In the extremes case the way from INT_MAX down to INT_MIN is 4294967295, so the reduced total
  // is held at INT_MAX. Adding -1 then leaves both the current value and that total where they
  // are.
  const struct {
    const char* name;
    std::vector<Step> steps;
    VariableData expected;
  } cases[] = {
      {"updates 5, 3, 8", {{Op::Update, 5}, {Op::Update, 3}, {Op::Update, 8}}, Ints(8, 8, 10, 2)},
      {"adds -3, +2", {{Op::Add, -3}, {Op::Add, 2}}, Ints(0, -1, 2, 3)},
      {"same value twice", {{Op::Update, 4}, {Op::Update, 4}}, Ints(4, 4, 4, 0)},
      {"float updates 1.5, 1.0",
       {{Op::UpdateFloat, 1.5}, {Op::UpdateFloat, 1.0}},
       Floats(VariableData{"k"}, 1.5f, 1.0f, 1.5f, 0.5f)},
      {"float adds 2.5, -0.5",
       {{Op::AddFloat, 2.5}, {Op::AddFloat, -0.5}},
       Floats(VariableData{"k"}, 2.5f, 2.0f, 2.5f, 0.5f)},
      // A change of the other kind rewrites its own fields and the Type and keeps the rest.
      {"int then float",
       {{Op::Update, 5}, {Op::UpdateFloat, 2.5}},
       Floats(Ints(5, 5, 5, 0), 2.5f, 2.5f, 2.5f, 0.0f)},
      {"float then int",
       {{Op::UpdateFloat, 2.5}, {Op::Add, 3}},
       [] {
         // The int figures count from their own 0 and not from the float's 2.5, so adding 3 gives
         // 3 for the maximum, the current value and the total.
         auto d = Ints(3, 3, 3, 0);
         d.MaxFloatValue = d.CurrentFloatValue = d.AddFloatValue = 2.5f;
         return d;
       }()},
      // Totals stop at the int range instead of wrapping, so they never shrink.
      {"extremes",
       {{Op::Update, INT_MAX}, {Op::Update, INT_MIN}, {Op::Add, -1}},
       Ints(INT_MAX, INT_MIN, INT_MAX, INT_MAX)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = c.name;  // a new variable per case
    for (const auto& s : c.steps) {
      switch (s.op) {
        // The casts in this switch choose between the int and float overloads, and with them which
        // set of figures changes and which Type the record gets.
        case Op::Update:
          VariableTracker::UpdateValue(key, static_cast<int>(s.value));
          break;
        case Op::UpdateFloat:
          VariableTracker::UpdateValue(key, static_cast<float>(s.value));
          break;
        case Op::Add:
          VariableTracker::AddValue(key, static_cast<int>(s.value));
          break;
        case Op::AddFloat:
          VariableTracker::AddValue(key, static_cast<float>(s.value));
          break;
      }
    }
    auto expected = c.expected;
    // The expected records were built with a placeholder key, while the variable is tracked under
    // the case's name.
    expected.Key = key;
    EXPECT_EQ(Data(key), expected);
    // No config override and no save call are needed for this: auto-save is on in the fixture's
    // starting state.
    EXPECT_EQ(Stored(key), expected);
  }
}

// One record carries both kinds at once, and Type decides which set GetValue and the setters
// touch. The Max figure reads 7 while Type is Int and 1.5 once it is Float.
TEST_F(VariableTrackerTest, FiguresReadAndWriteTheLiveKind) {
  VariableData d = Floats(Ints(7, 5, 9, 4), 1.5f, 0.5f, 2.0f, 1.5f);
  const struct {
    TrackingType type;
    float asInt;
    float asFloat;
  } reads[] = {{TrackingType::Max, 7, 1.5f},
               {TrackingType::Current, 5, 0.5f},
               {TrackingType::Added, 9, 2.0f},
               {TrackingType::Reduced, 4, 1.5f}};
  for (const auto& r : reads) {
    SCOPED_TRACE(static_cast<int>(r.type));
    d.Type = TrackingVariableType::Int;
    EXPECT_EQ(d.GetValue(r.type), r.asInt);
    d.Type = TrackingVariableType::Float;
    EXPECT_EQ(d.GetValue(r.type), r.asFloat);
  }

  d.Type = TrackingVariableType::Int;
  // The fraction is cut toward zero, so -2.7 becomes -2 and not -3, and the float figure keeps its
  // 0.5.
  d.SetCurrentValue(-2.7f);
  d.SetMaxValue(1e20f);  // beyond the int range: held at its end
  EXPECT_EQ(d.CurrentIntValue, -2);
  EXPECT_EQ(d.MaxIntValue, INT_MAX);
  EXPECT_EQ(d.CurrentFloatValue, 0.5f);
  d.Type = TrackingVariableType::Float;
  d.SetAddValue(3.25f);
  EXPECT_EQ(d.AddFloatValue, 3.25f);
  EXPECT_EQ(d.AddIntValue, 9);

  // A Type outside the enum has no set of figures to pick, so reading and writing both throw
  // instead of falling back to one kind.
  d.Type = static_cast<TrackingVariableType>(5);
  EXPECT_THROW(d.CurrentValue(), std::out_of_range);
  EXPECT_THROW(d.SetReducedValue(1.0f), std::out_of_range);
  // Type has to be valid again, so that the exception comes from the unknown TrackingType; the
  // text check confirms which argument was refused.
  d.Type = TrackingVariableType::Int;
  try {
    d.GetValue(static_cast<TrackingType>(9));
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("trackingType"), std::string::npos) << e.what();
  }
}

// An update to the same value and a bare BindKey are announced like any other change. Because
// listeners run before the save, one that reads the preferences sees the state before the change.
TEST_F(VariableTrackerTest, ListenersHearEveryChangeBeforeItIsSaved) {
  std::vector<VariableData> heard;
  std::vector<bool> storedYet;
  VariableTracker::DataChangeEvent::Callback listener([&](const VariableData& d) {
    heard.push_back(d);
    EXPECT_EQ(VariableTracker::Datas().at(d.Key), d);  // Datas is updated first
    storedYet.push_back(Stored(d.Key).has_value());    // the auto-save comes after
  });
  VariableTracker::DataChange().AddListener(listener);
  VariableTracker::UpdateValue("k", 3);
  VariableTracker::UpdateValue("k", 3);
  VariableTracker::BindKey("other");
  // An assert rather than an expect, because the checks after it index into heard.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[1], Ints(3, 3, 3, 0));
  EXPECT_EQ(heard[2], VariableData{"other"});
  // The first change of "k" finds nothing stored, the second finds the record saved by the first,
  // and "other" is new again.
  EXPECT_EQ(storedYet, (std::vector<bool>{false, true, false}));

  VariableTracker::DataChange().RemoveListener(listener);
  VariableTracker::AddValue("k", 1);
  EXPECT_EQ(heard.size(), 3u);
}

// The two runs differ in auto-save: the first writes at once, the second holds its changes back.
// The second also continues from the stored 5, so adding 2 ends at 7.
TEST_F(VariableTrackerTest, AutoSaveWritesEachChangeElseTheQueueWaits) {
  VariableTracker::UpdateValue("k", 5);
  EXPECT_EQ(Stored("k"), Ints(5, 5, 5, 0));
  // The stored form: the record's members by name, in declaration order.
  auto json = Engine::ParseJson(prefs().GetString("Analytics.k"), "stored");
  std::vector<std::string> members;
  for (auto it = json.begin(); it != json.end(); ++it) members.push_back(it.key());
  EXPECT_EQ(members, (std::vector<std::string>{"Key", "Type", "MaxIntValue", "CurrentIntValue", "AddIntValue",
                                               "ReducedIntValue", "MaxFloatValue", "CurrentFloatValue",
                                               "AddFloatValue", "ReducedFloatValue"}));

  RestartWorld();  // auto-save is read once per run
  UseConfig(true, false);
  VariableTracker::AddValue("k", 2);
  VariableTracker::BindKey("b");
  // The store still shows the previous run's record while the new figures wait in the queue.
  EXPECT_EQ(Stored("k"), Ints(5, 5, 5, 0));
  EXPECT_EQ(Stored("b"), std::nullopt);
  VariableTracker::SaveAllDirty();
  EXPECT_EQ(Stored("k"), Ints(7, 7, 7, 0));
  EXPECT_EQ(Stored("b"), VariableData{"b"});
  // Saved variables leave the queue.
  prefs().DeleteKey("Analytics.k");
  // With the record deleted, another write would bring it back, so its absence shows that "k" was
  // no longer queued.
  VariableTracker::SaveAllDirty();
  EXPECT_EQ(Stored("k"), std::nullopt);
}

// Updates to 4 and then 2 store current 2, maximum 4, added 4 and reduced 2, and the next run has
// to find the same figures.
TEST_F(VariableTrackerTest, ARestartReadsTheStoredFigures) {
  VariableTracker::UpdateValue("Level Passed", 4);
  VariableTracker::UpdateValue("Level Passed", 2);
  // Puts an int where the tracker expects a text record, so the entry exists but cannot be read as
  // one.
  prefs().SetInt("Analytics.number", 3);
  RestartWorld();

  VariableData d;
  EXPECT_TRUE(VariableTracker::TryGetData("Level Passed", d));
  EXPECT_EQ(d.CurrentIntValue, 2);
  EXPECT_EQ(d.MaxIntValue, 4);
  EXPECT_EQ(d.ReducedIntValue, 2);
  // Looking up a stored key also brings its record into Datas.
  EXPECT_TRUE(VariableTracker::Datas().contains("Level Passed"));

  const char* missing[] = {"never saved", "number"};  // no record, and a value that is not text
  for (const char* key : missing) {
    SCOPED_TRACE(key);
    // The old content shows that a failed look-up resets the caller's record instead of leaving it
    // as it was.
    d.Key = "left over";
    EXPECT_FALSE(VariableTracker::TryGetData(key, d));
    EXPECT_EQ(d, VariableData{});
  }

  // A change after the restart continues from the stored figures.
  RestartWorld();
  // This is the key's first use in the run, so the stored record has to be loaded before the
  // change is applied; starting from 0 would give 5 instead of 9.
  VariableTracker::AddValue("Level Passed", 5);
  EXPECT_EQ(Data("Level Passed").AddIntValue, 4 + 5);

  // A record that does not parse counts as none: it is reported once, naming its key, and nothing throws.
  prefs().SetString("Analytics.broken", "{not json");
  EXPECT_FALSE(VariableTracker::TryGetData("broken", d));
  EXPECT_FALSE(VariableTracker::TryGetData("broken", d));
  EXPECT_EQ(log().Texts(Engine::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "\"Analytics.broken\""));
}

// StartTrack records the given value as a change and subscribes to the event; EndTrack drops the
// subscription but keeps the figures.
TEST_F(VariableTrackerTest, TrackingFollowsTheEventUntilEnded) {
  Engine::CallbackList<int> levelChanged;
  VariableTracker::StartTrack("Level Passed", 4, levelChanged);
  EXPECT_EQ(Data("Level Passed").GetValue(TrackingType::Added), 4.0f);
  levelChanged.Invoke(6);
  EXPECT_EQ(Data("Level Passed").CurrentIntValue, 6);

  try {
    VariableTracker::StartTrack("Level Passed", 1, levelChanged);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "key Level Passed already added");
  }
  // The refused second start leaves everything as it was: one subscription, and a current value of
  // 6 rather than 1.
  EXPECT_EQ(levelChanged.Count(), 1u);
  EXPECT_EQ(Data("Level Passed").CurrentIntValue, 6);

  VariableTracker::EndTrack("Level Passed");
  EXPECT_EQ(levelChanged.Count(), 0u);
  levelChanged.Invoke(9);
  EXPECT_EQ(Data("Level Passed").CurrentIntValue, 6);
  try {
    VariableTracker::EndTrack("Level Passed");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "key Level Passed not found");
  }

  VariableTracker::StartTrack("Level Passed", 7, levelChanged);
  levelChanged.Invoke(8);
  // Added is 8 because the totals go on across the pause: 4 at the first start, 2 up to 6, 1 for
  // the restart at 7 and 1 for 8. The 9 sent while untracked does not count.
  EXPECT_EQ(Data("Level Passed"), (VariableData{"Level Passed", TrackingVariableType::Int, 8, 8, 8, 0}));

  Engine::CallbackList<float> distance;
  VariableTracker::StartTrack("Distance", 1.5f, distance);
  distance.Invoke(0.5f);
  EXPECT_EQ(Data("Distance").ReducedFloatValue, 1.0f);
}

// Auto-save is on here, so the empty preferences are due to the tracking switch alone. EndTrack on
// an untracked key throws while tracking is on, but has to return quietly here.
TEST_F(VariableTrackerTest, SwitchedOffEveryOperationDoesNothing) {
  UseConfig(false, true);
  Engine::CallbackList<int> changed;
  VariableTracker::StartTrack("k", 3, changed);
  VariableTracker::UpdateValue("k", 1);
  VariableTracker::AddValue("k", 1.0f);
  VariableTracker::BindKey("k");
  VariableTracker::EndTrack("never tracked");
  VariableTracker::SaveAllDirty();
  EXPECT_EQ(changed.Count(), 0u);
  // Nothing is bound while switched off, so the returned record does not even carry the key.
  EXPECT_EQ(TrackingVariable{"k"}.GetData(), VariableData{});
  VariableData d;
  EXPECT_FALSE(VariableTracker::TryGetData("k", d));
  EXPECT_TRUE(VariableTracker::Datas().empty());
  EXPECT_TRUE(prefs().Keys().empty());
}

// Reading an unknown key binds it: GetData produces a record with zero figures under that key, and
// auto-save stores it.
TEST_F(VariableTrackerTest, ATrackingVariableBindsAnUnknownKey) {
  EXPECT_EQ(TrackingVariable{"Enemy Kills"}.GetData(), VariableData{"Enemy Kills"});
  EXPECT_EQ(Stored("Enemy Kills"), VariableData{"Enemy Kills"});
  VariableTracker::AddValue("Enemy Kills", 2);
  EXPECT_EQ(TrackingVariable{"Enemy Kills"}.GetData().GetValue(TrackingType::Added), 2.0f);
}

// Both overloads build the same form of key; the member's value, 0 here, does not enter it.
TEST(AnalyticsExtensionsTest, AMemberKeyIsTheFullTypeNameAndTheMember) {
  using Main::Meta::Analytics::Example::TrackMaxScoreExample;
  int score = 0;
  EXPECT_EQ(AnalyticsExtensions::GetMemberKey<TrackMaxScoreExample>(score, "Score"),
            "Main.Meta.Analytics.Example.TrackMaxScoreExample.Score");
  EXPECT_EQ(AnalyticsExtensions::GetMemberKey<TrackMaxScoreExample>("Best"),
            "Main.Meta.Analytics.Example.TrackMaxScoreExample.Best");
}

TEST_F(VariableTrackerTest, AStoredRecordThatCannotBeUsedIsMendedOnceAndItsChangeStaysUnderItsKey) {
  const struct {
    const char* name;
    const char* stored;
    int added;     // AddIntValue after an update to 5
    int warnings;  // reported once, however often the variable changes
  } cases[] = {
      {"the record of another key",
       R"({"Key":"Enemy Kills","CurrentIntValue":2,"MaxIntValue":2,"AddIntValue":2})", 5, 1},
      {"a record without its key", R"({"CurrentIntValue":2,"MaxIntValue":2,"AddIntValue":2})", 5, 0},
      {"not JSON", "{\"Key\":", 5, 1},
      {"a Type that is no kind", R"({"Key":"Level Passed","Type":7,"CurrentIntValue":2,"AddIntValue":2})", 5,
       1},
      {"a negative total", R"({"Key":"Level Passed","CurrentIntValue":2,"AddIntValue":-40})", 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    RestartWorld();
    // Cleared after the restart and before the bad record is planted, so the warnings counted
    // belong to this case alone. The restart makes the tracker read the planted record instead of
    // figures it already holds.
    log().Clear();
    prefs().SetString("Analytics.Level Passed", c.stored);
    VariableTracker::UpdateValue("Level Passed", 5);
    // Repeating the update adds nothing to the totals, but it would repeat the warning if the
    // stored record were judged again.
    VariableTracker::UpdateValue("Level Passed", 5);
    const VariableData d = Data("Level Passed");
    EXPECT_EQ(d.Key, "Level Passed");
    EXPECT_EQ(d.Type, TrackingVariableType::Int);
    // In the first four cases the record is dropped, and going from 0 to 5 adds 5. The last one
    // keeps its current value of 2 and restarts the negative total at 0, so going to 5 adds 3.
    EXPECT_EQ(d.AddIntValue, c.added);
    // A record that names another key must not redirect the save to that key.
    EXPECT_FALSE(prefs().HasKey("Analytics.Enemy Kills"));
    // Auto-save has overwritten the bad text, so the entry loads as a normal record again.
    EXPECT_EQ(Main::Saving::SaveSystem::Load<VariableData>("Analytics.Level Passed"), d);
    EXPECT_EQ(static_cast<int>(log().Texts(Engine::LogLevel::Warning).size()), c.warnings);
  }
}

}  // namespace
