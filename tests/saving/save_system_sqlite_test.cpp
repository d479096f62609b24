// The save system over the game's SQLite preference database, checked by reading the file directly.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <functional>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/scene/world.h"
#include "saving/game_preferences.h"
#include "saving/save_system.h"
#include "tests/platform/prefs/sqlite_test_support.h"
#include "tests/saving/saved_records.h"

namespace {

using Main::Saving::SaveSystem;
using Rows = std::vector<std::vector<std::string>>;

// Plays out successive launches of the game on one temporary folder. Launch opens the preferences
// and Quit closes them; between the two calls a test can read or alter the database file directly
// with SQL.
class SaveSystemOnSqliteTest : public ::testing::Test {
 protected:
  SaveSystemOnSqliteTest() { Engine::ResetProcessState(); }
  ~SaveSystemOnSqliteTest() override {
    // Ends the world before the process state is reset. Left to the member's own destruction, it
    // would end only after this body had run.
    _world.reset();
    Engine::ResetProcessState();
  }

  /// Opens the game's preferences in the test's data folder, as the app does at launch.
  void Launch() {
    // Clears what the previous launch left in memory, so that what is read afterwards comes from
    // the file.
    Engine::ResetProcessState();
    Engine::WorldOptions options;
    options.preferences = Main::Saving::OpenGamePreferences(_folder.Path());
    // Call Quit before launching again: the new world is built before the assignment drops an old
    // one, so both would hold the database open for a while.
    _world = std::make_unique<Engine::World>(options);
  }
  /// Ends the world, which commits the store; the store closes with it.
  void Quit() { _world.reset(); }
  std::filesystem::path File() const { return _folder.Path() / "prefs.db"; }

  /// The member names of the JSON object stored under `key`, in order.
  std::vector<std::string> MemberOrder(const std::string& key, const std::string& member = "") {
    const Rows rows = Testing::QueryRows(File(), "SELECT value FROM prefs WHERE key = ?1", {key});
    EXPECT_EQ(rows.size(), 1u) << key;
    // EXPECT_EQ does not stop the function, so this guard keeps rows[0] from being read when no
    // row was found.
    if (rows.size() != 1) return {};
    Engine::Json json = Engine::Json::parse(rows[0][0]);
    // Steps down one level, for records that hold another object, such as StartData inside a
    // quest.
    if (!member.empty()) json = json[member];
    std::vector<std::string> names;
    for (const auto& item : json.items()) names.push_back(item.key());
    return names;
  }

  // Declared first and therefore destroyed last, when nothing uses the files in it any more.
  Testing::TempFolder _folder;
  Engine::LogCapture _log;
  std::unique_ptr<Engine::World> _world;
};

TEST_F(SaveSystemOnSqliteTest, TheDatabaseHoldsExactlyTheDocumentedKeysAndKinds) {
  using namespace SavedRecords;
  const VariableData kills{"Kills", TrackingVariableType::Int, 5, 5, 7, 2, 0, 0, 0, 0};
  // The order of the entries matters: each newly saved key takes the next index slot, so
  // LevelIndex gets slot 0, Skins slot 7 and the last of the twelve slot 11. Adding or moving an
  // entry changes the slot numbers expected further down.
  const struct {
    const char* key;
    const char* kind;
    const char* sqliteType;
    std::function<void(const char*)> save;
  } saved[] = {
      {"LevelIndex", "int", "integer", [](const char* k) { SaveSystem::Save(k, 2); }},
      {"LEVELNUM", "text", "text", [](const char* k) { SaveSystem::Save<std::string>(k, "3"); }},
      {"ATTEMPT_COUNT_2", "int", "integer", [](const char* k) { SaveSystem::Save(k, 1); }},
      {"LicenseAccept", "int", "integer", [](const char* k) { SaveSystem::Save(k, 1); }},
      {"SoundState", "int", "integer", [](const char* k) { SaveSystem::Save(k, 0); }},
      {"Currency.Coins", "int", "integer", [](const char* k) { SaveSystem::Save(k, 150); }},
      {"SKIN_LOCKED_3", "text", "text", [](const char* k) { SaveSystem::Save<std::string>(k, "False"); }},
      {"Skins", "text", "text",
       [](const char* k) {
         SaveSystem::Save(k, SkinsData{{0, 3}, 0.5f, 3});
       }},
      {"Analytics.Kills", "text", "text", [&](const char* k) { SaveSystem::Save(k, kills); }},
      {"Quests.Count", "int", "integer", [](const char* k) { SaveSystem::Save(k, 1); }},
      {"Quests.0", "text", "text",
       [&](const char* k) {
         SaveSystem::Save(k, std::make_shared<QuestData>(QuestData{"KillFive", kills, 100, 3600, nullptr}));
       }},
      {"Meta.Daily.Timer", "text", "text", [](const char* k) { SaveSystem::Save(k, TimerData{1700000000}); }},
  };

  Launch();
  for (const auto& s : saved) s.save(s.key);
  // The sound switches and the repeat memory go to the store itself, outside the index.
  auto& store = _world->Preferences();
  store.SetInt("Sound_Enabled", 0);
  store.SetInt("Music_Enabled", 1);
  store.SetString("OldSoundName_Click", "click_2");
  _world->Step(1.0f / 60.0f);
  // Deleting removes the value but not the key's index rows, so its slot 4 stays taken.
  SaveSystem::DeleteKey("SoundState");
  Quit();

  Rows expected;
  for (const auto& s : saved)
    if (std::string(s.key) != "SoundState") expected.push_back({s.key, s.kind, s.sqliteType});
  // Each saved key has two index rows, the deleted one included: an integer under "ss i." and the
  // key, and a text under "ss." and the slot number.
  for (std::size_t slot = 0; slot < std::size(saved); ++slot) {
    expected.push_back({"ss i." + std::string(saved[slot].key), "int", "integer"});
    expected.push_back({"ss." + std::to_string(slot), "text", "text"});
  }
  expected.push_back({"ss.keysCount", "int", "integer"});
  expected.push_back({"Sound_Enabled", "int", "integer"});
  expected.push_back({"Music_Enabled", "int", "integer"});
  expected.push_back({"OldSoundName_Click", "text", "text"});
  // Sorted by key, as in the query. Both sides compare plain bytes, so capitals come before small
  // letters.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Testing::QueryRows(File(), "SELECT key, kind, typeof(value) FROM prefs ORDER BY key"), expected);

  // The space in "ss i." sorts before the point, so the rows come as "ss i.SoundState", "ss.7",
  // "ss.keysCount". The deleted key's entry is -1, slot 7 names Skins, and the count is still 12
  // after the deletion.
  EXPECT_EQ(
      Testing::QueryRows(File(),
                         "SELECT value FROM prefs WHERE key IN ('ss.keysCount', 'ss i.SoundState', 'ss.7') "
                         "ORDER BY key"),
      (Rows{{"-1"}, {"Skins"}, {"12"}}));
  EXPECT_EQ(Testing::QueryRows(File(), "SELECT value FROM prefs WHERE key = 'Skins'"),
            (Rows{{R"({"OpenedIndexes":[0,3],"NextItemProgress":0.5,"SelectedIndex":3})"}}));
  // The quest was saved with a null fifth field, and no member is written for it.
  EXPECT_EQ(MemberOrder("Quests.0"),
            (std::vector<std::string>{"ScriptableName", "StartData", "StartTime", "Time"}));
  EXPECT_EQ(MemberOrder("Quests.0", "StartData"),
            (std::vector<std::string>{"Key", "Type", "MaxIntValue", "CurrentIntValue", "AddIntValue",
                                      "ReducedIntValue", "MaxFloatValue", "CurrentFloatValue",
                                      "AddFloatValue", "ReducedFloatValue"}));
  EXPECT_EQ(Testing::QueryRows(File(), "PRAGMA quick_check"), (Rows{{"ok"}}));

  // The next launch reads it all back and the index carries on from its last slot.
  Launch();
  // The keys are expected in the order they were first saved, with the deleted one left out.
  std::vector<std::string> listed;
  for (const auto& s : saved)
    if (std::string(s.key) != "SoundState") listed.push_back(s.key);
  EXPECT_EQ(SaveSystem::GetAllKeys().ToVector(), listed);
  EXPECT_EQ(SaveSystem::Load<SkinsData>("Skins"), (SkinsData{{0, 3}, 0.5f, 3}));
  EXPECT_EQ(SaveSystem::Load<std::shared_ptr<QuestData>>("Quests.0", nullptr)->StartData, kills);
  // The fallback differs from the stored value here and in the sound check below, so a failed read
  // would show.
  EXPECT_EQ(SaveSystem::Load("LEVELNUM", "1"), "3");
  EXPECT_EQ(_world->Preferences().GetInt("Sound_Enabled", 1), 0);
  SaveSystem::Save("WinsCount", 1);
  // A new key goes to slot 12, after the last one used; the slot of the deleted key is not filled
  // again.
  EXPECT_EQ(_world->Preferences().GetString("ss.12"), "WinsCount");
  // Covers both launches: neither of them may log anything.
  EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(SaveSystemOnSqliteTest, ARecordDamagedInTheFileFailsByItsKeyAndTheRestLoads) {
  Launch();
  SaveSystem::Save("LevelIndex", 6);
  SaveSystem::Save("Skins", SavedRecords::SkinsData{{1}, 0.0f, 1});
  Quit();
  // Cuts the JSON off inside its array. This is done while the game is closed, so the next launch
  // meets the damage on reading.
  Testing::ExecuteSql(File(), "UPDATE prefs SET value = '{\"OpenedIndexes\":[1' WHERE key = 'Skins'");

  Launch();
  // Written out in place of EXPECT_THROW, because the key carried by the exception is checked too.
  try {
    SaveSystem::Load<SavedRecords::SkinsData>("Skins");
    ADD_FAILURE() << "expected a SaveParseError";
  } catch (const Main::Saving::SaveParseError& e) {
    EXPECT_EQ(e.Key(), "Skins");
  }
  EXPECT_EQ(SaveSystem::Load("LevelIndex", 0), 6);
}

TEST_F(SaveSystemOnSqliteTest, WithoutAUsableDataFolderTheGameRunsOnAMemoryStoreAndSaysSo) {
  // An ordinary file stands where the folder should be, so no database can be created inside it.
  const auto blocker = _folder.Path() / "a file, not a folder";
  Testing::WriteBytes(blocker, "x");
  auto store = Main::Saving::OpenGamePreferences(blocker);
  EXPECT_NE(dynamic_cast<Engine::MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_TRUE(_log.Contains(Engine::LogLevel::Error, "will not be kept"));

  // The counterpart: a folder that merely does not exist yet is created, and the database in it is
  // used.
  auto game = Main::Saving::OpenGamePreferences(_folder.Path() / "data");
  EXPECT_NE(dynamic_cast<Engine::SqlitePreferenceStore*>(game.get()), nullptr);
  EXPECT_TRUE(std::filesystem::exists(_folder.Path() / "data" / "prefs.db"));
}

TEST_F(SaveSystemOnSqliteTest, AStoreThatIsNoRegularFileIsRefusedAndTheGameRunsWithoutSaving) {
  const struct {
    const char* name;
    const char* file;  // made a FIFO, beside an ordinary store
  } cases[] = {
      {"the database", "prefs.db"}, {"its WAL", "prefs.db-wal"}, {"its shared memory", "prefs.db-shm"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the FIFO of the previous case, so that exactly one of the three names is blocked at
    // a time.
    std::filesystem::remove_all(_folder.Path());
    std::filesystem::create_directories(_folder.Path());
    // Without the FIFO the launch would open an ordinary store and the case would prove nothing,
    // so the test stops here on failure.
    ASSERT_EQ(mkfifo((_folder.Path() / c.file).c_str(), 0600), 0);
    // Messages from the previous case would otherwise satisfy the checks below.
    _log.Clear();
    Launch();  // would wait for a writer for ever, were the FIFO opened
    EXPECT_NE(dynamic_cast<Engine::MemoryPreferenceStore*>(&_world->Preferences()), nullptr);
    EXPECT_TRUE(
        _log.Contains(Engine::LogLevel::Error, std::string(c.file) + " is not a regular file (got a FIFO)"));
    EXPECT_TRUE(_log.Contains(Engine::LogLevel::Error, "will not be kept this session"));
    SaveSystem::Save("LevelIndex", 3);
    // Saving and loading still work within the session, from memory.
    EXPECT_EQ(SaveSystem::Load("LevelIndex", 0), 3);
    Quit();
    // The refused file is left as it was, neither deleted nor replaced by a database.
    EXPECT_EQ(std::filesystem::status(_folder.Path() / c.file).type(), std::filesystem::file_type::fifo);
  }
}

TEST_F(SaveSystemOnSqliteTest, AnEmptyStoreFileIsReportedAndOpensAsANewStore) {
  { std::ofstream empty(File()); }
  Launch();
  // A warning and not an error: the file is taken as a new store, and what is saved next is kept.
  EXPECT_TRUE(_log.Contains(Engine::LogLevel::Warning, File().string() + " is empty"));
  SaveSystem::Save("LevelIndex", 3);
  Quit();
  // A store the game wrote is not empty, even when a crash left all of it in the WAL.
  _log.Clear();
  Launch();
  EXPECT_EQ(SaveSystem::Load("LevelIndex", 0), 3);
  // The log was cleared before this launch, so the warning from the first one cannot be mistaken
  // for a new one.
  EXPECT_FALSE(_log.Contains(Engine::LogLevel::Warning, "is empty"));
}

}  // namespace
