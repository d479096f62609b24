/*
 * Checks where the preference database is placed, which permissions it gets and what happens when
 * it cannot be used. Tests work on real files in temporary folders. A damaged or foreign file must
 * be moved aside and replaced by an empty store, whereas a path that cannot be opened must raise
 * an error and stay untouched.
 */
#include "platform/prefs/preference_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "tests/platform/prefs/sqlite_test_support.h"

namespace {

namespace fs = std::filesystem;

/// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
 public:
  // The old value is copied because setenv may invalidate the pointer that getenv returned. A null
  // value removes the variable, which differs from setting it to an empty string.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* _name;
  // Empty when the variable was not set, so the destructor removes it and does not leave an empty
  // one.
  std::optional<std::string> _old;
};

// The mask drops the file type bits and keeps the permissions. If stat fails, the zeroed struct
// makes the result 0.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

// Directory order is unspecified, so the paths are sorted. A kept database comes before its own
// companions, since its name is the beginning of theirs.
std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("prefs.db.damaged-")) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

TEST(PreferenceFilesTest, TheLocationFollowsTheDataFolderThenXdgThenHome) {
  const struct {
    const char* name;
    std::optional<fs::path> dataDir;
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"data folder given", fs::path("/srv/game"), "/xdg", "/srv/game/prefs.db"},
      {"XDG_DATA_HOME", std::nullopt, "/xdg", "/xdg/quillon/prefs.db"},
      {"XDG_DATA_HOME not set", std::nullopt, nullptr, "/home/ann/.local/share/quillon/prefs.db"},
      {"XDG_DATA_HOME empty", std::nullopt, "", "/home/ann/.local/share/quillon/prefs.db"},
      {"XDG_DATA_HOME relative, so invalid", std::nullopt, "data", "/home/ann/.local/share/quillon/prefs.db"},
  };
  // Lives through the whole loop, while XDG_DATA_HOME is set and put back for each row.
  ScopedEnv home("HOME", "/home/ann");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(Engine::PreferenceFileLocation(c.dataDir, "quillon"), fs::path(c.expected));
  }
}

TEST(PreferenceFilesTest, FoldersAreOwnerOnlyAndSoAreTheDatabaseFiles) {
  Testing::TempFolder folder;
  const mode_t oldMask = ::umask(0);  // the modes must not depend on the caller's umask
  {
    auto store = Engine::OpenPreferenceFile(folder.Path() / "a" / "b" / "prefs.db");
    store->SetInt("x", 1);
    store->Commit();
    EXPECT_EQ(ModeOf(folder.Path() / "a"), 0700u);
    EXPECT_EQ(ModeOf(folder.Path() / "a" / "b"), 0700u);
    // The -wal and -shm files are checked while the store is open, because SQLite normally removes
    // them when the last connection closes.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(ModeOf(folder.Path() / "a" / "b" / name), 0600u);
    }
  }
  ::umask(oldMask);
}

TEST(PreferenceFilesTest, ADamagedFileIsKeptAsideWithAWarningAndTheStoreStartsEmpty) {
  const struct {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::vector<const char*> companions;
  } cases[] = {
      {"not an SQLite file",
       [](const fs::path& file) {
         Testing::WriteBytes(file, std::string(5000, 'q'));
         Testing::WriteBytes(file.string() + "-wal", "write-ahead log of the old file");
         Testing::WriteBytes(file.string() + "-shm", "its shared memory");
       },
       {"-wal", "-shm"}},
      {"damaged pages",
       [](const fs::path& file) {
         {
           Engine::SqlitePreferenceStore store(file);
           // Writes about 90,000 characters of values, so the file extends well past the bytes
           // overwritten below. The inner scope closes the store before the file is read back.
           for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'v'));
         }
         std::string bytes = Testing::ReadBytes(file);
         // Leaves the first 4096 bytes alone, so the file still begins with a valid SQLite header
         // and the damage lies deeper.
         for (std::size_t at = 4096; at < 3 * 4096 && at < bytes.size(); ++at) bytes[at] = '\x5a';
         Testing::WriteBytes(file, bytes);
       },
       {}},
      {"a prefs table of another shape",
       [](const fs::path& file) {
         Testing::ExecuteSql(file, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);");
       },
       {}},
      {"another program's database",
       [](const fs::path& file) {
         Testing::ExecuteSql(file, "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('x');");
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    c.make(file);
    // Read before opening, as the file at this path is replaced afterwards.
    const std::string original = Testing::ReadBytes(file);
    std::vector<std::string> companionBytes;
    for (const char* suffix : c.companions)
      companionBytes.push_back(Testing::ReadBytes(file.string() + suffix));

    {
      Engine::LogCapture log;
      auto store = Engine::OpenPreferenceFile(file);
      EXPECT_TRUE(store->Keys().empty());
      const auto copies = DamagedCopies(folder.Path());
      ASSERT_FALSE(copies.empty());
      const fs::path keptAs = copies.front();
      EXPECT_TRUE(Testing::ReadBytes(keptAs) == original) << "the damaged file is kept byte for byte";
      for (std::size_t i = 0; i < c.companions.size(); ++i)
        EXPECT_TRUE(Testing::ReadBytes(keptAs.string() + c.companions[i]) == companionBytes[i])
            << c.companions[i];
      // Exactly one warning, naming both the original path and the kept copy, so that a user can
      // find the old data.
      ASSERT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
      const std::string warning = log.Texts(Engine::LogLevel::Warning).front();
      EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
      EXPECT_NE(warning.find("kept as " + keptAs.string()), std::string::npos) << warning;
      store->SetInt("fresh", 1);
    }

    // A fresh capture: the replacement must open without any message, and the value written before
    // closing must still be there.
    Engine::LogCapture log;
    auto reopened = Engine::OpenPreferenceFile(file);
    EXPECT_EQ(reopened->GetInt("fresh"), 1) << "the new store is a working one";
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(PreferenceFilesTest, ADatabaseOutOfReachIsReportedAndLeftAlone) {
  Testing::TempFolder folder;
  const fs::path file = folder.Path() / "prefs.db";
  fs::create_directory(file);  // cannot be opened as a database, yet is not a damaged one
  try {
    Engine::OpenPreferenceFile(file);
    ADD_FAILURE() << "expected a PreferenceStoreError";
  } catch (const Engine::PreferenceStoreError& e) {
    EXPECT_EQ(e.GetReason(), Engine::PreferenceStoreError::Reason::Unavailable);
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  // Being out of reach is not damage, so nothing may be renamed or replaced.
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(DamagedCopies(folder.Path()).empty());
}

}  // namespace
