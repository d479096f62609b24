/*
 * Checks the SQLite-backed preference store from two sides: through its own getters, and through a
 * separate connection that reads the database file as plain rows. The first two tests run the same
 * write and read steps on the in-memory store, on a SQLite store still open and on one reopened
 * after a commit, so all three have to answer alike. The remaining tests look at the file: when
 * buffered writes land, what loading skips and what the table looks like. Each test declares its
 * temporary folder before its stores, so the folder is removed only after they have closed.
 */
#include "platform/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "tests/platform/prefs/sqlite_test_support.h"

namespace {

using Engine::PreferenceKind;
using Engine::SqlitePreferenceStore;

/// One way of holding a store: the test writes through `writer`, then reads through `reader()`.
struct StoreUnderTest {
  const char* name;
  // Calls `write` once and then `read` once. The two may get different store objects, so a test
  // must not carry a reference from one to the other.
  std::function<void(const std::function<void(Engine::PreferenceStore&)>& write,
                     const std::function<void(Engine::PreferenceStore&)>& read)>
      run;
};

// The SQLite entries copy `folder` into their lambdas, so the list does not depend on the
// argument's lifetime, but the folder must still exist on disk when they run.
std::vector<StoreUnderTest> Stores(const std::filesystem::path& folder) {
  return {
      {"memory",
       [](auto write, auto read) {
         Engine::MemoryPreferenceStore store;
         write(store);
         read(store);
       }},
      {"sqlite, same session",
       [folder](auto write, auto read) {
         // The same file name serves every case of a test. A key left by the case before would
         // break the check that Keys() holds exactly one key.
         std::filesystem::remove(folder / "same.db");
         SqlitePreferenceStore store(folder / "same.db");
         write(store);
         read(store);
       }},
      {"sqlite, after commit and reopen",
       [folder](auto write, auto read) {
         std::filesystem::remove(folder / "reopen.db");
         {
           // The inner scope destroys the first store before the second one opens, so what `read`
           // sees can only have come from the file.
           SqlitePreferenceStore store(folder / "reopen.db");
           write(store);
           store.Commit();
         }
         SqlitePreferenceStore again(folder / "reopen.db");
         read(again);
       }},
  };
}

// Writes one key of one kind, then asks for it through all three getters. Only the matching getter
// may return the value: for the int 5, GetInt gives 5 while GetString gives "default" and GetFloat
// gives -7, with no conversion.
TEST(SqlitePreferenceStoreTest, EachKindReadsBackAndOtherKindsAnswerTheDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    PreferenceKind kind;
    int i;
    float f;
    // The length 10 given for the zero-byte case counts bytes: 4 for a, zero, b and a space, 2 for
    // ü, 1 for a space and 3 for ✓. Without it the string would end at the zero byte.
    std::string s;
  } cases[] = {
      {"int", PreferenceKind::Int, 5, 0, ""},
      {"int minimum", PreferenceKind::Int, INT_MIN, 0, ""},
      {"int maximum", PreferenceKind::Int, INT_MAX, 0, ""},
      {"float", PreferenceKind::Float, 0, 1.5f, ""},
      {"negative zero", PreferenceKind::Float, 0, -0.0f, ""},
      {"infinity", PreferenceKind::Float, 0, -inf, ""},
      {"not a number", PreferenceKind::Float, 0, nan, ""},
      {"text", PreferenceKind::Text, 0, 0, "hello"},
      {"empty text", PreferenceKind::Text, 0, 0, ""},
      {"text with a zero byte and UTF-8", PreferenceKind::Text, 0, 0, std::string("a\0b ü ✓", 10)},
      {"text that looks like SQL", PreferenceKind::Text, 0, 0, "x'); DROP TABLE prefs; --"},
  };
  Testing::TempFolder folder;
  for (const auto& store : Stores(folder.Path())) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(store.name) + ": " + c.name);
      // The key itself contains single quotes, so pasting it into SQL text unescaped would break
      // the statement.
      const std::string key = std::string("key '") + c.name + "'";
      store.run(
          [&](Engine::PreferenceStore& s) {
            if (c.kind == PreferenceKind::Int) s.SetInt(key, c.i);
            if (c.kind == PreferenceKind::Float) s.SetFloat(key, c.f);
            if (c.kind == PreferenceKind::Text) s.SetString(key, c.s);
          },
          [&](Engine::PreferenceStore& s) {
            EXPECT_TRUE(s.HasKey(key));
            EXPECT_EQ(s.KindOf(key), c.kind);
            EXPECT_EQ(s.Keys(), std::vector<std::string>{key});
            EXPECT_EQ(s.GetInt(key, -7), c.kind == PreferenceKind::Int ? c.i : -7);
            EXPECT_EQ(s.GetString(key, "default"), c.kind == PreferenceKind::Text ? c.s : "default");
            const float f = s.GetFloat(key, -7.0f);
            if (c.kind != PreferenceKind::Float) {
              EXPECT_EQ(f, -7.0f);
            } else if (std::isnan(c.f)) {
              // NaN is unequal even to itself, so EXPECT_EQ cannot be used. SQLite also turns a
              // NaN bound as a real into NULL, which the NOT NULL value column refuses, so binding
              // it plainly would fail the reopen variant.
              EXPECT_TRUE(std::isnan(f));
            } else {
              EXPECT_EQ(f, c.f);
              // -0.0f equals 0.0f in a comparison, so only the sign bit shows whether negative
              // zero survived.
              EXPECT_EQ(std::signbit(f), std::signbit(c.f));
            }
          });
    }
  }
}

TEST(SqlitePreferenceStoreTest, MissingKeysAnswerTheDefaultAndRewritingChangesTheKind) {
  Testing::TempFolder folder;
  for (const auto& store : Stores(folder.Path())) {
    SCOPED_TRACE(store.name);
    store.run(
        [](Engine::PreferenceStore& s) {
          s.SetString("k", "text first");
          // The second write must replace the kind as well as the value, so GetString answers its
          // default afterwards, neither the old text nor "3".
          s.SetInt("k", 3);
        },
        [](Engine::PreferenceStore& s) {
          EXPECT_EQ(s.GetInt("missing", 9), 9);
          EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
          EXPECT_EQ(s.GetString("missing", "none"), "none");
          EXPECT_FALSE(s.HasKey("missing"));
          EXPECT_EQ(s.KindOf("missing"), std::nullopt);
          EXPECT_EQ(s.GetInt("k"), 3);
          EXPECT_EQ(s.GetString("k", "was int"), "was int");
        });
  }
}

// Three sessions share one file. The first ends with an uncommitted deletion and the second with
// an uncommitted clear and write, so the test passes only if destroying a store writes what is
// pending.
TEST(SqlitePreferenceStoreTest, DeletionsReachTheFile) {
  Testing::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    SqlitePreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.Commit();
    store.DeleteKey("b");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("b"));
  }
  {
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    // Set after DeleteAll in the same session: if the clear reached the file after this write, "d"
    // would be lost too.
    store.SetString("d", "after the clear");
  }
  SqlitePreferenceStore store(file);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"d"});
  EXPECT_EQ(Testing::QueryRows(file, "SELECT key, kind, value FROM prefs"),
            (std::vector<std::vector<std::string>>{{"d", "text", "after the clear"}}));
}

TEST(SqlitePreferenceStoreTest, WritesReachTheFileTogetherAtCommitAndAnIdleCommitCostsNothing) {
  Testing::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  SqlitePreferenceStore store(file);
  store.SetInt("level", 4);
  store.SetFloat("volume", 0.25f);
  store.SetString("name", "Ann");
  EXPECT_EQ(store.GetInt("level"), 4) << "reads see writes at once";
  // An empty answer without a reported failure also shows that opening the store has already
  // created the table.
  EXPECT_TRUE(Testing::QueryRows(file, "SELECT key FROM prefs").empty())
      << "nothing is written before Commit";

  store.Commit();
  // The value column has no declared type, so SQLite keeps each value as it was bound; typeof
  // shows that 4 went in as an integer and not as text.
  EXPECT_EQ(Testing::QueryRows(file, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::vector<std::string>>{{"level", "int", "integer", "4"},
                                                   {"name", "text", "text", "Ann"},
                                                   {"volume", "float", "real", "0.25"}}));

  // The log can be measured because the store is still open; SQLite normally removes it when the
  // last connection closes. A commit that wrote something would be expected to make it grow.
  const auto walSize = std::filesystem::file_size(std::filesystem::path(file.string() + "-wal"));
  store.SetInt("level", 4);  // the value it already holds
  EXPECT_FALSE(store.HasPendingWrites());
  store.Commit();
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(file.string() + "-wal")), walSize);
}

TEST(SqlitePreferenceStoreTest, RunsInWalModeWithTheExactTable) {
  Testing::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  { SqlitePreferenceStore store(file); }
  // WAL mode is recorded in the database file, so a new connection still reports it after the
  // store has closed.
  EXPECT_EQ(Testing::QueryRows(file, "PRAGMA journal_mode"),
            (std::vector<std::vector<std::string>>{{"wal"}}));
  // SQLite keeps the text of the CREATE statement, so even a change of line breaks or indentation
  // there fails this comparison.
  EXPECT_EQ(Testing::QueryRows(file, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
            (std::vector<std::vector<std::string>>{
                {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,\n"
                 "                    kind TEXT NOT NULL CHECK (kind IN ('int','float','text')),\n"
                 "                    value NOT NULL)"}}));
}

TEST(SqlitePreferenceStoreTest, RowsEditedIntoSomethingUnreadableAreIgnoredAndKept) {
  Testing::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  { SqlitePreferenceStore store(file); }
  // The table accepts all three rows, as its CHECK looks only at the kind. 'abc' is no number, and
  // 9999999999 is above the int maximum of 2147483647.
  Testing::ExecuteSql(
      file,
      "INSERT INTO prefs VALUES ('good', 'int', 1), ('bad', 'int', 'abc'), ('huge', 'int', 9999999999)");
  Engine::LogCapture log;
  {
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"bad\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"huge\""));
    store.SetInt("good", 2);
    store.SetInt("huge", 3);  // a new value replaces the row
  }
  // "bad" was skipped on loading but must not be deleted. "huge" was skipped too, yet its row
  // still occupies the primary key, so the write has to replace it instead of merely inserting.
  EXPECT_EQ(Testing::QueryRows(file, "SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::vector<std::string>>{{"bad", "abc"}, {"good", "2"}, {"huge", "3"}}));
}

// The store still remembers "level" while its row is gone. An UPDATE of the value alone would
// match no row and lose the 2, so the commit must supply key, kind and value.
TEST(SqlitePreferenceStoreTest, ARowRemovedBehindTheStoresBackIsWrittenWholeAtTheNextCommit) {
  Testing::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  SqlitePreferenceStore store(file);
  store.SetInt("level", 1);
  store.Commit();
  Testing::ExecuteSql(file, "DELETE FROM prefs");
  store.SetInt("level", 2);
  store.Commit();
  EXPECT_EQ(Testing::QueryRows(file, "SELECT key, kind, value FROM prefs"),
            (std::vector<std::vector<std::string>>{{"level", "int", "2"}}));
}

}  // namespace
