/*
 * Pins down how SaveSystem writes values to the preference store and reads them back, down to
 * exact keys and text. The tests save through static SaveSystem calls and then look straight into
 * the fixture's in-memory store, so the public answer and the stored layout are checked against
 * each other. The index kept under names starting with "ss" is followed through first saves,
 * deletes, damage and a restart. Other tests cover JSON records and their failures, and the last
 * ones swap the back end through an overriding configuration, the live configuration object or an
 * asset in a temporary resource root.
 */
#include "saving/save_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <optional>

#include "platform/core/process_state.h"

#include "saving/prefs_direct_save_service.h"
#include "saving/prefs_saving_type.h"
#include "tests/saving/saved_records.h"
#include "tests/support/engine_test.h"

namespace {

using Main::Saving::SaveSystem;
using SavedRecords::SkinsData;

/// The whole store as "key" -> "kind:value", for comparing exact layouts.
using Layout = std::map<std::string, std::string>;

class SaveSystemTest : public Testing::EngineTest {
 protected:
  // Prefixing the kind makes a value stored under the wrong kind fail the comparison even when its
  // digits match. Floats go through std::to_string, which prints six decimals, so 0.25 appears as
  // "float:0.250000". The map sorts by key, so expected layouts can be written in whatever order
  // reads best.
  Layout StoreLayout() {
    Layout layout;
    for (const auto& key : prefs().Keys()) {
      // KindOf can be dereferenced without a check because the key was just listed by the same
      // store.
      switch (*prefs().KindOf(key)) {
        case Engine::PreferenceKind::Int:
          layout[key] = "int:" + std::to_string(prefs().GetInt(key));
          break;
        case Engine::PreferenceKind::Float:
          layout[key] = "float:" + std::to_string(prefs().GetFloat(key));
          break;
        case Engine::PreferenceKind::Text:
          layout[key] = "text:" + prefs().GetString(key);
          break;
      }
    }
    return layout;
  }
  // Walks the lazy key sequence once and copies it, so the result is a snapshot in slot order.
  static std::vector<std::string> AllKeys() { return SaveSystem::GetAllKeys().ToVector(); }
};

// The index has three parts: "ss.keysCount" holds the number of slots handed out, "ss i.<key>"
// maps a key to its slot, and "ss.<slot>" maps the slot back to the key. The first key takes slot
// 0 and raises the count to 1; the second takes slot 1 and raises it to 2.
TEST_F(SaveSystemTest, TheFirstSaveOfAKeyRegistersItAndLaterSavesChangeOnlyTheValue) {
  SaveSystem::Save("LevelIndex", 3);
  EXPECT_EQ(StoreLayout(), (Layout{{"LevelIndex", "int:3"},
                                   {"ss.keysCount", "int:1"},
                                   {"ss i.LevelIndex", "int:0"},
                                   {"ss.0", "text:LevelIndex"}}));
  // A second save of a registered key must leave count and slot alone, so "LevelIndex" still has
  // slot 0 afterwards.
  SaveSystem::Save("LevelIndex", 4);
  SaveSystem::Save<std::string>("LEVELNUM", "5");
  EXPECT_EQ(StoreLayout(), (Layout{{"LevelIndex", "int:4"},
                                   {"LEVELNUM", "text:5"},
                                   {"ss.keysCount", "int:2"},
                                   {"ss i.LevelIndex", "int:0"},
                                   {"ss i.LEVELNUM", "int:1"},
                                   {"ss.0", "text:LevelIndex"},
                                   {"ss.1", "text:LEVELNUM"}}));
  EXPECT_EQ(AllKeys(), (std::vector<std::string>{"LevelIndex", "LEVELNUM"}));
}

// Deleting "b" removes its value and sets its slot entry to -1, while "ss.1" and the count of 3
// stay. Slots are therefore not renumbered, and "c" remains at slot 2.
TEST_F(SaveSystemTest, ADeletedKeyKeepsItsSlotAndStaysUnlistedWhenSavedAgain) {
  for (const char* key : {"a", "b", "c"}) SaveSystem::Save(key, 1);
  SaveSystem::DeleteKey("b");
  EXPECT_FALSE(SaveSystem::HasKey("b"));
  EXPECT_EQ(prefs().GetInt("ss i.b"), -1);
  EXPECT_EQ(prefs().GetString("ss.1"), "b");
  EXPECT_EQ(AllKeys(), (std::vector<std::string>{"a", "c"}));

  // The value comes back and loads normally, but the -1 mark outlives the save, so listing and
  // HasKey disagree about "b" from here on.
  SaveSystem::Save("b", 7);
  EXPECT_TRUE(SaveSystem::HasKey("b"));
  EXPECT_EQ(SaveSystem::Load("b", 0), 7);
  EXPECT_EQ(AllKeys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(prefs().GetInt("ss.keysCount"), 3);

  // Deleting a key never saved marks it deleted as well: its first save does not list it.
  SaveSystem::DeleteKey("never saved");
  // The earlier delete already left a mark for this key, so the save stores the value without
  // giving it a listed slot.
  SaveSystem::Save("never saved", 1);
  EXPECT_EQ(AllKeys(), (std::vector<std::string>{"a", "c"}));
}

// DeleteAll clears the index entries along with the values. If the count of 2 survived, "c" would
// land in slot 2 instead of slot 0.
TEST_F(SaveSystemTest, DeleteAllStartsTheIndexAgainFromSlotZero) {
  SaveSystem::Save("a", 1);
  SaveSystem::Save("b", 2);
  SaveSystem::DeleteAll();
  EXPECT_TRUE(prefs().Keys().empty());
  SaveSystem::Save("c", 3);
  EXPECT_EQ(StoreLayout(),
            (Layout{{"c", "int:3"}, {"ss.keysCount", "int:1"}, {"ss i.c", "int:0"}, {"ss.0", "text:c"}}));
}

// Slots 0 to 2 are taken by "a", "b" and "c" before the count is damaged. A negative count or one
// of another kind is rebuilt from the slots in use, giving 3 for the next key. A count of INT_MAX
// leaves no further slot, so it stays as it is and new keys are stored without an index entry.
TEST_F(SaveSystemTest, ADamagedSlotCountIsRecountedAndAFullIndexKeepsValuesUnlisted) {
  SaveSystem::Save("a", 1);
  SaveSystem::Save("b", 2);
  SaveSystem::Save("c", 3);
  const struct {
    const char* name;
    std::function<void()> damage;
    std::vector<std::string> listed;  // after saving "new"
  } cases[] = {
      {"below 0", [this] { prefs().SetInt("ss.keysCount", -7); }, {"a", "b", "c", "new"}},
      {"of another kind", [this] { prefs().SetString("ss.keysCount", "three"); }, {"a", "b", "c", "new"}},
      {"at the largest int", [this] { prefs().SetInt("ss.keysCount", INT_MAX); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the previous row wrote. Otherwise "new" would still own slot 3 and "newer" slot
    // 4, and the row would not exercise a first registration.
    for (const char* key : {"new", "ss i.new", "ss.3", "newer", "ss i.newer", "ss.4"}) prefs().DeleteKey(key);
    c.damage();
    // The damage is done in the store, which outlives the restart, so the saves below meet it as a
    // newly started process would.
    RestartWorld();
    // Clearing after the restart leaves only the warnings of the two saves below to be counted.
    log().Clear();
    SaveSystem::Save("new", 4);
    SaveSystem::Save("newer", 5);
    EXPECT_EQ(SaveSystem::Load("new", 0), 4);
    // An empty list stands for the full index, where the value is loadable but "new" has no slot
    // entry.
    if (c.listed.empty()) {
      EXPECT_EQ(prefs().GetInt("ss.keysCount"), INT_MAX);
      EXPECT_FALSE(prefs().HasKey("ss i.new"));
    } else {
      // One past the highest slot in use: no slot is handed out twice.
      EXPECT_EQ(prefs().GetString("ss.3"), "new");
      auto keys = AllKeys();
      // "newer" has been saved too and would be the fifth entry, while the expected lists describe
      // the state up to "new"; cutting to four makes them comparable.
      keys.resize(std::min<std::size_t>(keys.size(), 4));
      EXPECT_EQ(keys, c.listed);
    }
    // Two saves give one warning: the damage is reported once, not again on the second save.
    EXPECT_EQ(log().Texts(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "ss.keysCount"));
  }
}

// The sequence object holds no copy of the keys. A key saved in the middle of a walk is reached by
// that same walk, and a later walk over the same object reflects a delete made in between.
TEST_F(SaveSystemTest, TheKeySequenceIsLazyAndEveryWalkStartsAfresh) {
  SaveSystem::Save("first", 1);
  SaveSystem::Save("second", 2);
  const auto keys = SaveSystem::GetAllKeys();
  std::vector<std::string> walked;
  for (const auto& key : keys) {
    walked.push_back(key);
    // Saving only on "first" adds one key, so the walk still comes to an end.
    if (key == "first") SaveSystem::Save("added while walking", 3);
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"first", "second", "added while walking"}));
  SaveSystem::DeleteKey("second");
  EXPECT_EQ(keys.ToVector(), (std::vector<std::string>{"first", "added while walking"}));
}

// Integers, floats and strings keep a store kind of their own; bool, long, double, lists and
// records are all written as JSON text. A string is stored as it is, without JSON quotes.
TEST_F(SaveSystemTest, EachTypeTakesItsRowOfTheEncoding) {
  SaveSystem::Save("int", 5);
  SaveSystem::Save("float", 0.25f);
  SaveSystem::Save("literal", "True");
  SaveSystem::Save("string", std::string("0"));
  SaveSystem::Save("bool", true);
  SaveSystem::Save("long", 5L);
  SaveSystem::Save("double", 0.5);
  SaveSystem::Save("list", std::vector<int>{1, 2});
  SaveSystem::Save("record", SavedRecords::UnlockData{true, false});
  const Layout values = [&] {
    Layout all = StoreLayout();
    // Drops the index entries so that only values are compared. This works because no key saved
    // above begins with "ss".
    std::erase_if(all, [](const auto& entry) { return entry.first.starts_with("ss"); });
    return all;
  }();
  EXPECT_EQ(values, (Layout{{"int", "int:5"},
                            {"float", "float:0.250000"},
                            {"literal", "text:True"},
                            {"string", "text:0"},
                            {"bool", "text:true"},
                            {"long", "text:5"},
                            {"double", "text:0.5"},
                            {"list", "text:[1,2]"},
                            {"record", "text:{\"IsUnlocked\":true,\"IsRewardEarned\":false}"}}));
  EXPECT_EQ(SaveSystem::Load("int", 0), 5);
  EXPECT_EQ(SaveSystem::Load("float", 0.0f), 0.25f);
  EXPECT_EQ(SaveSystem::Load("literal", "False"), "True");
  EXPECT_TRUE(SaveSystem::Load("bool", false));
  EXPECT_EQ(SaveSystem::Load("long", 0L), 5L);
  EXPECT_EQ(SaveSystem::Load("list", std::vector<int>{}), (std::vector<int>{1, 2}));
  EXPECT_EQ(SaveSystem::Load<SavedRecords::UnlockData>("record"), (SavedRecords::UnlockData{true, false}));
  EXPECT_EQ(SaveSystem::Load("int", std::string("as text")), "as text") << "another kind answers the default";
  // The stored text "0" is not converted to a number: the answer is the caller's 9, not 0.
  EXPECT_EQ(SaveSystem::Load("string", 9), 9);
  EXPECT_EQ(SaveSystem::Load("missing", 0.75f), 0.75f);
}

// Each row uses its own name as the key, checks the exact stored text, then reads it back.
// Comparing text as well as values catches a renamed or reordered member, which a round trip alone
// would miss.
TEST_F(SaveSystemTest, RecordsAreStoredAsTheirJsonFormWithMembersInOrder) {
  using namespace SavedRecords;
  // Every number differs from the others, so two swapped members would show up. The enum is stored
  // by its number: Float is the second value and appears as "Type":1.
  VariableData kills{"Kills", TrackingVariableType::Float, 9, 4, 12, 8, 2.5f, 1.25f, 3.0f, 0.5f};
  QuestData quest{"KillEnemies", kills, 1700000000, 86400, nullptr};
  const std::string killsJson =
      R"({"Key":"Kills","Type":1,"MaxIntValue":9,"CurrentIntValue":4,"AddIntValue":12,"ReducedIntValue":8,)"
      R"("MaxFloatValue":2.5,"CurrentFloatValue":1.25,"AddFloatValue":3.0,"ReducedFloatValue":0.5})";
  const struct {
    const char* name;
    std::function<void(const char* key)> save;
    std::string stored;
    std::function<void(const char* key)> expectLoaded;
  } cases[] = {
      {"real-time timer", [](const char* k) { SaveSystem::Save(k, TimerData{1700000000123}); },
       R"({"DataForSerializable":1700000000123})",
       [](const char* k) { EXPECT_EQ(SaveSystem::Load<TimerData>(k), TimerData{1700000000123}); }},
      {"unlockable item",
       [](const char* k) {
         SaveSystem::Save(k, UnlockData{false, true});
       },
       R"({"IsUnlocked":false,"IsRewardEarned":true})",
       [](const char* k) {
         EXPECT_EQ(SaveSystem::Load<UnlockData>(k), (UnlockData{false, true}));
       }},
      {"skins",
       [](const char* k) {
         SaveSystem::Save(k, SkinsData{{0, 3}, 0.5f, 3});
       },
       R"({"OpenedIndexes":[0,3],"NextItemProgress":0.5,"SelectedIndex":3})",
       [](const char* k) {
         EXPECT_EQ(SaveSystem::Load<SkinsData>(k), (SkinsData{{0, 3}, 0.5f, 3}));
       }},
      {"variable", [&](const char* k) { SaveSystem::Save(k, kills); }, killsJson,
       [&](const char* k) { EXPECT_EQ(SaveSystem::Load<VariableData>(k), kills); }},
      {"quest, its asset left out",
       [&](const char* k) { SaveSystem::Save(k, std::make_shared<QuestData>(quest)); },
       R"({"ScriptableName":"KillEnemies","StartData":)" + killsJson +
           R"(,"StartTime":1700000000,"Time":86400})",
       [&](const char* k) {
         auto loaded = SaveSystem::Load<std::shared_ptr<QuestData>>(k, nullptr);
         // ASSERT rather than EXPECT, because the next line dereferences the pointer. It leaves
         // only this lambda, so the remaining rows still run.
         ASSERT_NE(loaded, nullptr);
         EXPECT_EQ(*loaded, quest);
       }},
      {"null quest", [](const char* k) { SaveSystem::Save(k, std::shared_ptr<QuestData>()); }, "",
       [](const char* k) { EXPECT_EQ(SaveSystem::Load<std::shared_ptr<QuestData>>(k, nullptr), nullptr); }},
      {"nullable record with a value",
       [](const char* k) {
         // Saved as an optional but read below as the plain record: a present value adds no
         // wrapper to the JSON.
         SaveSystem::Save(k, std::optional<UnlockData>(UnlockData{true, true}));
       },
       R"({"IsUnlocked":true,"IsRewardEarned":true})",
       [](const char* k) {
         EXPECT_EQ(SaveSystem::Load<UnlockData>(k), (UnlockData{true, true}));
       }},
      {"nullable record without a value",
       [](const char* k) { SaveSystem::Save(k, std::optional<UnlockData>()); }, "",
       [](const char* k) {
         // The default passed here differs from a default-made UnlockData, whose members are both
         // false, so the check shows that the empty text yields the caller's default.
         EXPECT_EQ(SaveSystem::Load<UnlockData>(k, UnlockData{true, false}), (UnlockData{true, false}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.save(c.name);
    EXPECT_EQ(prefs().KindOf(c.name), Engine::PreferenceKind::Text);
    EXPECT_EQ(prefs().GetString(c.name), c.stored);
    c.expectLoaded(c.name);
  }
}

// Two defaults are told apart here. When there is no JSON to read, the caller's default is
// returned whole; when there is JSON, absent members come from a default-made SkinsData. So
// {"SelectedIndex":2} gives no indexes, progress 0 and index 2, with none of the caller's nines.
TEST_F(SaveSystemTest, ReadingJsonStartsFromTheTypesDefaults) {
  const SkinsData callerDefault{{9}, 0.9f, 9};
  const struct {
    const char* name;
    std::optional<std::string> stored;  // nothing: the key is stored as an integer
    SkinsData expected;
  } cases[] = {
      {"empty text answers the caller's default", "", callerDefault},
      {"another kind answers the caller's default", std::nullopt, callerDefault},
      {"missing members keep the type's defaults", R"({"SelectedIndex":2})", SkinsData{{}, 0.0f, 2}},
      {"unknown members are ignored", R"({"Retired":true,"NextItemProgress":0.5})", SkinsData{{}, 0.5f, 0}},
      {"white space is fine", " { \"OpenedIndexes\" : [ 1 ] } ", SkinsData{{1}, 0.0f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one key, so each write replaces the previous row's value, and its kind where
    // that differs.
    if (c.stored)
      prefs().SetString("Skins", *c.stored);
    else
      prefs().SetInt("Skins", 4);
    EXPECT_EQ(SaveSystem::Load("Skins", callerDefault), c.expected);
  }
}

// Unreadable text raises SaveParseError instead of quietly answering a default, and the message
// carries both the key and the reason.
TEST_F(SaveSystemTest, TextThatIsNotJsonForTheTypeFailsNamingTheKeyAndSparesOtherKeys) {
  const struct {
    const char* name;
    const char* stored;
    const char* reason;
  } cases[] = {
      {"not JSON", "{\"SelectedIndex\":", "invalid JSON"},
      {"a member of the wrong kind", R"({"SelectedIndex":"two"})",
       "at 'SelectedIndex': expected a whole number"},
      {"not an object", "[1,2]", "expected an object"},
      {"the JSON null", "null", "expected an object"},
  };
  SaveSystem::Save("Currency.Coins", 40);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written directly to the store, because a save through SaveSystem would produce valid JSON
    // for the type.
    prefs().SetString("Skins", c.stored);
    try {
      SaveSystem::Load<SkinsData>("Skins");
      ADD_FAILURE() << "expected a SaveParseError";
    } catch (const Main::Saving::SaveParseError& e) {
      EXPECT_EQ(e.Key(), "Skins");
      const std::string message = e.what();
      EXPECT_NE(message.find("\"Skins\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    // Repeated after each failure to show that one bad value does not stop other keys from
    // loading.
    EXPECT_EQ(SaveSystem::Load("Currency.Coins", 0), 40);
  }

  // Raised inside a handler, the error is logged by the engine with the key.
  Engine::Guard("a quest update", [] { SaveSystem::Load<SkinsData>("Skins"); });
  // "Skins" still holds the last row's text, null, so the guarded load fails again. Guard has to
  // keep the exception in, or the test would end before this check.
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "\"Skins\""));
}

// With this back end a bool becomes 1 or 0, while records are still JSON text. The index and the
// raw calls have no effect, so the list of keys stays empty.
TEST_F(SaveSystemTest, TheDirectServiceStoresBoolsAsIntegersAndKeepsNoIndex) {
  auto config = std::make_shared<Main::Saving::SaveConfig>();
  config->SavingBackend = std::make_shared<Core::Saving::PrefsDirectSaveService>();
  Main::Saving::SaveConfig::OverrideInstance(config);

  SaveSystem::Save("flag", true);
  SaveSystem::Save("off", false);
  SaveSystem::Save("count", 2);
  SaveSystem::Save("skins", SkinsData{{1}, 0.0f, 1});
  SaveSystem::SaveRaw("raw", "12");
  // Comparing the whole store also proves what is absent: no "ss" entries, and no "raw" entry from
  // SaveRaw.
  EXPECT_EQ(StoreLayout(),
            (Layout{{"flag", "int:1"},
                    {"off", "int:0"},
                    {"count", "int:2"},
                    {"skins", R"(text:{"OpenedIndexes":[1],"NextItemProgress":0.0,"SelectedIndex":1})"}}));
  EXPECT_TRUE(SaveSystem::Load("flag", false));
  EXPECT_FALSE(SaveSystem::Load("off", true));
  EXPECT_TRUE(SaveSystem::Load("missing", true));
  EXPECT_TRUE(SaveSystem::Load("count", false)) << "any integer but 0 is true";
  EXPECT_TRUE(AllKeys().empty());
  EXPECT_EQ(SaveSystem::LoadRaw("count"), "");
  SaveSystem::DeleteKey("count");
  EXPECT_FALSE(prefs().HasKey("count"));
  // The indexing back end would leave a -1 mark under this name after a delete; the direct one
  // leaves nothing.
  EXPECT_FALSE(prefs().HasKey("ss i.count"));
}

TEST_F(SaveSystemTest, TheBackendIsReadAnewOnEveryCall) {
  EXPECT_NE(dynamic_cast<Main::Saving::PrefsSavingType*>(&SaveSystem::Backend()), nullptr)
      << "the shipped configuration selects the indexing back end";
  // Changes the configuration object in place, with no restart, and the very next save already
  // goes through the new back end.
  SaveSystem::SaveConfig().SavingBackend = std::make_shared<Core::Saving::PrefsDirectSaveService>();
  SaveSystem::Save("after the swap", 1);
  EXPECT_FALSE(prefs().HasKey("ss.keysCount"));
  SaveSystem::SaveConfig().SavingBackend = nullptr;
  // A missing back end is an error raised to the caller, so the save is not dropped silently.
  EXPECT_THROW(SaveSystem::Save("no back end", 1), std::logic_error);
}

TEST_F(SaveSystemTest, TheConfigurationAssetChoosesTheBackendByKind) {
  const struct {
    const char* name;
    const char* json;
    bool direct;
  } cases[] = {
      {"indexing", R"({"$type":"SaveConfig","SavingBackend":{"$type":"PrefsSavingType"}})", false},
      {"direct", R"({"$type":"SaveConfig","SavingBackend":{"$type":"PrefsDirectSaveService"}})", true},
      {"not given: the constructor's default", R"({"$type":"SaveConfig"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the configuration used by the previous row, so that Backend() below has to read this
    // row's asset.
    Engine::ResetProcessState();
    // Made inside the loop so that its destructor restores the old root and clears the loaded
    // assets after each row.
    Testing::TempResources resources;
    resources.Write("Configs/SaveConfig", c.json);
    EXPECT_EQ(dynamic_cast<Core::Saving::PrefsDirectSaveService*>(&SaveSystem::Backend()) != nullptr,
              c.direct);
  }
}

}  // namespace
