#pragma once
// SqlitePreferenceStore: the preference store kept on disk in an SQLite database.
//
// The database holds one table:
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
//                       kind TEXT NOT NULL CHECK (kind IN ('int','float','text')),
//                       value NOT NULL);
// Every row is read into memory when the store opens, and every read is served from memory. A write
// changes memory at once and is marked pending; Commit writes all pending changes in one transaction,
// so the writes of one frame reach the disk together or not at all. A Commit with nothing pending does
// nothing, and writing a key the value it already holds leaves nothing pending. The database runs in
// WAL mode with synchronous=NORMAL: a crash of the program loses at most the writes since the last
// Commit, a power loss at most the last few commits, and no commit is ever applied in part.
// Keys and values always travel as bound parameters. A store is used from one thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/prefs/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// A preference database that cannot be used.
class PreferenceStoreError : public std::runtime_error {
 public:
  enum class Reason {
    /// Not an SQLite file, damaged, or holding tables of another shape: the file must be set aside.
    Damaged,
    /// It cannot be opened or read for another reason (missing folder, no permission, locked, I/O).
    Unavailable,
  };
  PreferenceStoreError(Reason reason, const std::string& message)
      : std::runtime_error(message), _reason(reason) {}
  Reason GetReason() const { return _reason; }

 private:
  Reason _reason;
};

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  /// Opens the database `file`, first creating it with mode 0600 when it does not exist (its folder
  /// must exist). Throws PreferenceStoreError when the file is damaged or unavailable (also when it,
  /// or its -wal, -shm or -journal, is not a regular file); the file is left as it was found then. A
  /// file found empty opens as a new store, with a warning.
  explicit SqlitePreferenceStore(std::filesystem::path file);
  /// Commits what is pending, then closes the database.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::optional<PreferenceKind> KindOf(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  /// Writes every pending change in one transaction. On failure the transaction is rolled back, an
  /// error is logged (once until a commit succeeds again) and the changes stay pending for the next try.
  void Commit() override;

  const std::filesystem::path& File() const { return _file; }
  /// Whether writes are waiting for Commit.
  bool HasPendingWrites() const { return _clearAll || !_pending.empty(); }

 private:
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    /// Nothing once the key is deleted: the entry stays until the commit has deleted its row.
    std::optional<Value> value;
    /// The kind of the key's row in the file as of the last commit; none when it has no row there.
    /// A row whose kind stays can be committed by changing its value alone.
    std::optional<std::size_t> fileKind;
    bool pending = false;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
  using Node = Entries::value_type;

  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  bool CheckAndPrepareSchema();
  void LoadRows();
  StatementPtr Prepare(const char* sql, bool persistent);
  /// Runs `sql` to its end; answers the first column of its first row ("" when it has none).
  std::string Execute(const char* sql);
  /// The live entry of `key`, created when missing; null when `value` is what it holds already.
  template <class V>
  Entry* EntryToChange(std::string_view key, const V& value);
  const Value* Find(std::string_view key) const;
  void MarkPending(Node& node);
  bool Step(sqlite3_stmt* statement);
  bool WritePending(const Node& node);
  bool BindValue(sqlite3_stmt* statement, int index, const Value& value);

  std::filesystem::path _file;
  std::unique_ptr<sqlite3, CloseDatabase> _db;
  StatementPtr _begin, _commit, _rollback, _upsert, _updateValue, _delete, _deleteAll;
  Entries _values;
  std::vector<Node*> _pending;                     // entries whose row must be written or deleted
  std::set<std::string, std::less<>> _unreadable;  // rows kept in the file that memory does not hold
  bool _clearAll = false;
  bool _failing = false;
};

}  // namespace Engine
