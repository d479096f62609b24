#include "platform/prefs/sqlite_preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/log.h"

namespace Engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,\n"
    "                    kind TEXT NOT NULL CHECK (kind IN ('int','float','text')),\n"
    "                    value NOT NULL)";

/// A float that SQLite cannot hold as a REAL (it turns NaN into NULL) is stored as this text.
constexpr std::string_view kNaNText = "NaN";

/// Whether an SQLite result code means the file itself is bad, rather than out of reach for now.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// The error for SQLite result `rc` on `db`: damage when the file itself is bad.
[[noreturn]] void ThrowFor(int rc, sqlite3* db, const std::filesystem::path& file) {
  throw PreferenceStoreError(
      IsDamage(rc) ? PreferenceStoreError::Reason::Damaged : PreferenceStoreError::Reason::Unavailable,
      fmt::format("SqlitePreferenceStore.Execute: {} (got {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
                  file.string()));
}

std::string_view KindName(std::size_t index) {
  static constexpr std::string_view names[] = {"int", "float", "text"};
  return names[index];
}

std::optional<PreferenceKind> KindFromName(std::string_view name) {
  if (name == "int") return PreferenceKind::Int;
  if (name == "float") return PreferenceKind::Float;
  if (name == "text") return PreferenceKind::Text;
  return std::nullopt;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

/// Creates `file` owner-only when it does not exist, so the database and its -wal and -shm companions
/// (which SQLite creates with the database's mode) are never readable by others.
void CreateOwnerOnlyFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);  // whatever the umask left
    ::close(fd);
    return;
  }
  if (errno == EEXIST) return;
  throw PreferenceStoreError(PreferenceStoreError::Reason::Unavailable,
                             fmt::format("SqlitePreferenceStore.Open: cannot create the file (got {}: {})",
                                         file.string(), std::strerror(errno)));
}

/// Throws Unavailable when `file` or one of its companions exists and is not a regular file: SQLite
/// would wait for ever on a FIFO, or read a device without end. A symlink counts as what it leads to.
void RequireRegularFiles(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string path = file.string() + suffix;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) continue;
    const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISFIFO(info.st_mode) ? "a FIFO"
                       : S_ISCHR(info.st_mode)  ? "a character device"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "a special file";
    throw PreferenceStoreError(
        PreferenceStoreError::Reason::Unavailable,
        fmt::format("SqlitePreferenceStore.Open: {} is not a regular file (got {})", path, kind));
  }
}

/// Whether `file` exists as a file of no bytes.
bool IsEmptyFile(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

/// Whether `file` exists and holds something (a WAL that a crash left before any checkpoint holds the
/// whole store while the database file itself is still empty).
bool HasBytes(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && info.st_size > 0;
}

/// Whether `file` is empty or starts as an SQLite database does. Checked before SQLite opens the file,
/// which could otherwise take a stray -wal or -shm beside a foreign file for its own.
bool LooksLikeSqlite(const std::filesystem::path& file) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: the first 16 bytes
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // whatever is wrong, SQLite's open will say
  char header[sizeof kMagic] = {};
  const auto got = ::read(fd, header, sizeof header);
  ::close(fd);
  return got <= 0 ||
         (got == static_cast<ssize_t>(sizeof header) && std::memcmp(header, kMagic, sizeof header) == 0);
}

/// A quick check's findings on one line, short enough for a log line.
std::string Summary(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() > 160) text = text.substr(0, 157) + "...";
  return text;
}

template <class T>
bool SameValue(const std::variant<int, float, std::string>& stored, const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    // Bitwise, so that writing -0 over 0 (or one NaN over another) is not taken for "unchanged".
    const float* f = std::get_if<float>(&stored);
    return f != nullptr && std::memcmp(f, &value, sizeof(float)) == 0;
  } else if constexpr (std::is_same_v<T, int>) {
    const int* i = std::get_if<int>(&stored);
    return i != nullptr && *i == value;
  } else {
    const std::string* s = std::get_if<std::string>(&stored);
    return s != nullptr && *s == value;
  }
}

}  // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
  RequireRegularFiles(_file);
  // SQLite takes an empty file for a new database. One found empty once held a store (or was meant
  // to): that is worth a word, since whatever it held is gone.
  if (IsEmptyFile(_file) && !HasBytes(_file.string() + "-wal"))
    Log::Warning("Preferences: {} is empty; it is taken as a new, empty preference store", _file.string());
  CreateOwnerOnlyFile(_file);
  if (!LooksLikeSqlite(_file))
    throw PreferenceStoreError(
        PreferenceStoreError::Reason::Damaged,
        fmt::format("SqlitePreferenceStore.Open: not an SQLite database (got {})", _file.string()));
  sqlite3* raw = nullptr;
  // The store belongs to the main thread, like everything that writes to it: no locking per call.
  const int rc = sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  _db.reset(raw);
  if (rc != SQLITE_OK) ThrowFor(rc, nullptr, _file);
  sqlite3_extended_result_codes(_db.get(), 1);
  sqlite3_busy_timeout(_db.get(), 2000);
  // Until the file has passed its checks, closing must not fold its WAL into it: a damaged file is set
  // aside exactly as it was found.
  sqlite3_db_config(_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  const bool isNew = CheckAndPrepareSchema();
  if (const std::string mode = Execute("PRAGMA journal_mode=WAL"); mode != "wal")
    Log::Warning("Preferences: {}: WAL mode is not available here; the store runs in journal mode {}",
                 _file.string(), mode);
  Execute("PRAGMA synchronous=NORMAL");
  if (isNew) Execute(kSchema);
  LoadRows();
  sqlite3_db_config(_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  _begin = Prepare("BEGIN IMMEDIATE", true);
  _commit = Prepare("COMMIT", true);
  _rollback = Prepare("ROLLBACK", true);
  _upsert = Prepare(
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
      true);
  _updateValue = Prepare("UPDATE prefs SET value = ?2 WHERE key = ?1", true);
  _delete = Prepare("DELETE FROM prefs WHERE key = ?1", true);
  _deleteAll = Prepare("DELETE FROM prefs", true);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  Commit();
}

SqlitePreferenceStore::StatementPtr SqlitePreferenceStore::Prepare(const char* sql, bool persistent) {
  sqlite3_stmt* statement = nullptr;
  const int rc =
      sqlite3_prepare_v3(_db.get(), sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement, nullptr);
  StatementPtr owned(statement);
  if (rc != SQLITE_OK) ThrowFor(rc, _db.get(), _file);
  return owned;
}

std::string SqlitePreferenceStore::Execute(const char* sql) {
  auto statement = Prepare(sql, false);
  std::string first;
  int rc = SQLITE_ROW;
  for (bool isFirst = true; (rc = sqlite3_step(statement.get())) == SQLITE_ROW; isFirst = false)
    if (isFirst) first = ColumnText(statement.get(), 0);
  if (rc != SQLITE_DONE) ThrowFor(rc, _db.get(), _file);
  return first;
}

bool SqlitePreferenceStore::CheckAndPrepareSchema() {
  auto damaged = [&](const std::string& why) {
    throw PreferenceStoreError(
        PreferenceStoreError::Reason::Damaged,
        fmt::format("SqlitePreferenceStore.CheckAndPrepareSchema: {} (got {})", why, _file.string()));
  };

  {
    auto check = Prepare("PRAGMA quick_check", false);
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) ThrowFor(rc, _db.get(), _file);
    const std::string verdict(ColumnText(check.get(), 0));
    if (verdict != "ok") damaged("quick check: " + Summary(verdict));
  }

  bool hasObjects = false;
  {
    auto objects = Prepare("SELECT count(*) FROM sqlite_master", false);
    const int rc = sqlite3_step(objects.get());
    if (rc != SQLITE_ROW) ThrowFor(rc, _db.get(), _file);
    hasObjects = sqlite3_column_int64(objects.get(), 0) > 0;
  }
  if (!hasObjects) return true;

  // The table must be exactly ours; any other content means the file is not a preference database.
  struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
  };
  static constexpr Column expected[] = {{"key", "TEXT", 1, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
  auto info = Prepare("PRAGMA table_info(prefs)", false);
  std::size_t count = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const Column found{ColumnText(info.get(), 1), ColumnText(info.get(), 2),
                       sqlite3_column_int(info.get(), 3), sqlite3_column_int(info.get(), 5)};
    const bool matches =
        count < std::size(expected) && found.name == expected[count].name &&
        sqlite3_stricmp(std::string(found.type).c_str(), std::string(expected[count].type).c_str()) == 0 &&
        found.notNull == expected[count].notNull && found.primaryKey == expected[count].primaryKey;
    if (!matches) damaged("the prefs table has the wrong shape");
    ++count;
  }
  if (rc != SQLITE_DONE) ThrowFor(rc, _db.get(), _file);
  if (count == 0) damaged("it holds other tables than prefs");
  if (count != std::size(expected)) damaged("the prefs table has the wrong shape");
  return false;
}

void SqlitePreferenceStore::LoadRows() {
  auto rows = Prepare("SELECT key, kind, value FROM prefs", false);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::string key(ColumnText(rows.get(), 0));
    const auto kind = KindFromName(ColumnText(rows.get(), 1));
    const int type = sqlite3_column_type(rows.get(), 2);
    std::optional<Value> value;
    if (kind == PreferenceKind::Int && type == SQLITE_INTEGER) {
      const auto v = sqlite3_column_int64(rows.get(), 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        value = static_cast<int>(v);
    } else if (kind == PreferenceKind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      value = static_cast<float>(sqlite3_column_double(rows.get(), 2));
    } else if (kind == PreferenceKind::Float && type == SQLITE_TEXT &&
               ColumnText(rows.get(), 2) == kNaNText) {
      value = std::numeric_limits<float>::quiet_NaN();
    } else if (kind == PreferenceKind::Text && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
      value =
          std::string(type == SQLITE_TEXT
                          ? ColumnText(rows.get(), 2)
                          : std::string_view(static_cast<const char*>(sqlite3_column_blob(rows.get(), 2)),
                                             static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 2))));
    }
    if (value) {
      const std::size_t fileKind = value->index();
      _values.emplace(std::move(key), Entry{std::move(*value), fileKind, false});
    } else {
      // A row edited by hand into something this store cannot represent: keep it in the file, untouched.
      Log::Warning(
          "Preferences: {}: the value of \"{}\" is not a valid {}; it is ignored and left in the file",
          _file.string(), key, ColumnText(rows.get(), 1));
      _unreadable.insert(std::move(key));
    }
  }
  if (rc != SQLITE_DONE) ThrowFor(rc, _db.get(), _file);
}

const SqlitePreferenceStore::Value* SqlitePreferenceStore::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() || !it->second.value ? nullptr : &*it->second.value;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* stored = Find(key);
  const int* v = stored ? std::get_if<int>(stored) : nullptr;
  return v ? *v : defaultValue;
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* stored = Find(key);
  const float* v = stored ? std::get_if<float>(stored) : nullptr;
  return v ? *v : defaultValue;
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* stored = Find(key);
  const std::string* v = stored ? std::get_if<std::string>(stored) : nullptr;
  return v ? *v : std::string(defaultValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

template <class V>
SqlitePreferenceStore::Entry* SqlitePreferenceStore::EntryToChange(std::string_view key, const V& value) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    it = _values.emplace(std::string(key), Entry{}).first;
    if (!_unreadable.empty())
      _unreadable.erase(it->first);  // the new value replaces the row it could not read
  } else if (it->second.value && SameValue(*it->second.value, value)) {
    return nullptr;
  }
  MarkPending(*it);
  return &it->second;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  if (Entry* entry = EntryToChange(key, value)) entry->value = value;
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  if (Entry* entry = EntryToChange(key, value)) entry->value = value;
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  Entry* entry = EntryToChange(key, value);
  if (entry == nullptr) return;
  // Rewriting a text reuses its buffer: a key rewritten every frame allocates nothing.
  if (std::string* text = entry->value ? std::get_if<std::string>(&*entry->value) : nullptr)
    text->assign(value);
  else
    entry->value = std::string(value);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    auto unreadable = _unreadable.find(key);
    if (unreadable == _unreadable.end()) return;
    _unreadable.erase(unreadable);
    it = _values.emplace(std::string(key), Entry{}).first;
  } else if (!it->second.value) {
    return;
  }
  it->second.value.reset();
  MarkPending(*it);
}

void SqlitePreferenceStore::DeleteAll() {
  _values.clear();
  _pending.clear();
  _unreadable.clear();
  _clearAll = true;
}

std::optional<PreferenceKind> SqlitePreferenceStore::KindOf(std::string_view key) const {
  const Value* stored = Find(key);
  if (stored == nullptr) return std::nullopt;
  return static_cast<PreferenceKind>(stored->index());
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& [key, entry] : _values)
    if (entry.value) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void SqlitePreferenceStore::MarkPending(Node& node) {
  if (node.second.pending) return;
  node.second.pending = true;
  _pending.push_back(&node);  // entries stay where they are while the map grows
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePreferenceStore::BindValue(sqlite3_stmt* statement, int index, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *i) == SQLITE_OK;
  if (const float* f = std::get_if<float>(&value)) {
    if (std::isnan(*f))
      return sqlite3_bind_text(statement, index, kNaNText.data(), static_cast<int>(kNaNText.size()),
                               SQLITE_STATIC) == SQLITE_OK;
    return sqlite3_bind_double(statement, index, static_cast<double>(*f)) == SQLITE_OK;
  }
  const std::string& s = std::get<std::string>(value);
  return sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC) ==
         SQLITE_OK;
}

bool SqlitePreferenceStore::WritePending(const Node& node) {
  const std::string& key = node.first;
  const int keyBytes = static_cast<int>(key.size());
  const Entry& entry = node.second;
  if (!entry.value) {
    sqlite3_bind_text(_delete.get(), 1, key.data(), keyBytes, SQLITE_STATIC);
    return Step(_delete.get());
  }
  const Value& value = *entry.value;
  // Changing the value alone skips the kind's CHECK constraint, which SQLite evaluates with a
  // temporary table per statement: the common case (a key rewritten with its own kind) stays cheap.
  if (entry.fileKind == value.index()) {
    sqlite3_bind_text(_updateValue.get(), 1, key.data(), keyBytes, SQLITE_STATIC);
    if (!BindValue(_updateValue.get(), 2, value) || !Step(_updateValue.get())) return false;
    if (sqlite3_changes(_db.get()) == 1) return true;
    // The row went missing behind the store's back: write it whole.
  }
  const std::string_view kind = KindName(value.index());
  sqlite3_bind_text(_upsert.get(), 1, key.data(), keyBytes, SQLITE_STATIC);
  sqlite3_bind_text(_upsert.get(), 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
  return BindValue(_upsert.get(), 3, value) && Step(_upsert.get());
}

void SqlitePreferenceStore::Commit() {
  if (!HasPendingWrites()) return;
  bool ok = Step(_begin.get());
  if (ok && _clearAll) ok = Step(_deleteAll.get());
  for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) ok = WritePending(**it);
  if (ok) ok = Step(_commit.get());
  if (!ok) {
    if (!_failing)
      Log::Error("Preferences: cannot save to {}: {}; the changes are kept and saved at the next commit",
                 _file.string(), sqlite3_errmsg(_db.get()));
    _failing = true;
    if (sqlite3_get_autocommit(_db.get()) == 0) Step(_rollback.get());
    return;
  }
  for (Node* node : _pending) {
    if (node->second.value) {
      node->second.fileKind = node->second.value->index();
      node->second.pending = false;
    } else {
      _values.erase(_values.find(node->first));  // the row is gone: so goes its entry
    }
  }
  _pending.clear();
  _clearAll = false;
  _failing = false;
}

}  // namespace Engine
