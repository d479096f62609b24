// The save system on the SQLite preference store beside raw SQLite doing the same writes.
//
// One iteration is one frame: 100 writes to 100 keys, then one commit. The writes are an int, a text or
// a JSON record per key, with values that change every frame; the keys exist from a first frame made
// before the timing. Ours goes through SaveSystem::Save (index check, store in memory, serialisation
// for the record) and the store's Commit; the peer binds the same values to the cheapest prepared
// statement for rewriting a row (UPDATE of the value) on the same table, in one transaction per frame,
// with the same WAL and synchronous=NORMAL settings and the same connection mode. For records the peer
// runs twice: serialising each record with the same JSON serializer (the work any store of a record
// does: this pair carries the goal), and binding ready-made text (a bound for the facade alone).
// After the runs it prints ours / raw throughput (goal: 0.5).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/run_times.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/json/json.h"
#include "platform/prefs/preference_files.h"
#include "platform/scene/world.h"
#include "saving/register_saving.h"
#include "saving/save_system.h"

namespace {

constexpr int kWritesPerFrame = 100;

struct ProgressRecord {
  std::vector<int> OpenedIndexes;
  float NextItemProgress = 0.0f;
  int SelectedIndex = 0;
  QUILLON_FIELDS(ProgressRecord, OpenedIndexes, NextItemProgress, SelectedIndex)
};

enum class Kind { Int, Text, Json, JsonText };

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder");
    _path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

/// The values of one run: two alternating sets, so every frame writes values other than the last.
struct Values {
  std::vector<std::string> keys;
  std::array<std::vector<std::string>, 2> texts;
  std::array<std::vector<ProgressRecord>, 2> records;
  std::array<std::vector<std::string>, 2> recordTexts;

  Values() {
    for (int i = 0; i < kWritesPerFrame; ++i) {
      keys.push_back("bench.key." + std::to_string(i));
      for (int p = 0; p < 2; ++p) {
        texts[p].push_back("Player name " + std::to_string(i * 2 + p));
        records[p].push_back(ProgressRecord{{0, 3, i}, 0.25f * static_cast<float>(p), i + p});
        recordTexts[p].push_back(Engine::ToJson(records[p].back()).dump());
      }
    }
  }
};

void SaveSystemFrames(benchmark::State& state, Kind kind) {
  Engine::Log::SetConsoleEnabled(false);
  Engine::ResetProcessState();
  Folder folder;
  const Values values;
  {
    Engine::WorldOptions options;
    options.preferences = Engine::OpenPreferenceFile(folder.Path() / "prefs.db");
    Engine::World world(options);
    Engine::PreferenceStore& store = world.Preferences();
    auto writeFrame = [&](int frame) {
      const int parity = frame & 1;
      for (int i = 0; i < kWritesPerFrame; ++i) {
        const std::string& key = values.keys[static_cast<std::size_t>(i)];
        switch (kind) {
          case Kind::Int:
            Main::Saving::SaveSystem::Save(key, frame + i);
            break;
          case Kind::Text:
            Main::Saving::SaveSystem::Save(key, values.texts[parity][static_cast<std::size_t>(i)]);
            break;
          case Kind::Json:
          case Kind::JsonText:
            Main::Saving::SaveSystem::Save(key, values.records[parity][static_cast<std::size_t>(i)]);
            break;
        }
      }
      store.Commit();
    };
    int frame = 0;
    writeFrame(frame);
    for (auto _ : state) writeFrame(++frame);
  }
  state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
  Engine::ResetProcessState();
}

void Check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void RawSqliteFrames(benchmark::State& state, Kind kind) {
  Folder folder;
  const Values values;
  sqlite3* db = nullptr;
  Check(sqlite3_open_v2((folder.Path() / "raw.db").c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr),
        db, "open");
  Check(sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                     " kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)",
                     nullptr, nullptr, nullptr),
        db, "schema");
  sqlite3_stmt *begin = nullptr, *commit = nullptr, *insert = nullptr, *update = nullptr;
  Check(sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr), db,
        "begin");
  Check(sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr), db, "commit");
  Check(sqlite3_prepare_v3(db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &insert, nullptr),
        db, "insert");
  Check(sqlite3_prepare_v3(db, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &update, nullptr),
        db, "update");
  // The first frame creates the rows; the timed frames rewrite them.
  auto writeFrame = [&](int frame, sqlite3_stmt* statement) {
    const int parity = frame & 1;
    const int valueIndex = statement == insert ? 3 : 2;
    Check(sqlite3_step(begin), db, "begin");
    sqlite3_reset(begin);
    for (int i = 0; i < kWritesPerFrame; ++i) {
      const std::string& key = values.keys[static_cast<std::size_t>(i)];
      sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (kind == Kind::Int) {
        if (statement == insert) sqlite3_bind_text(statement, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(statement, valueIndex, frame + i);
      } else {
        const std::size_t at = static_cast<std::size_t>(i);
        std::string serialised;
        if (kind == Kind::Json) serialised = Engine::ToJson(values.records[parity][at]).dump();
        const std::string& text = kind == Kind::Text       ? values.texts[parity][at]
                                  : kind == Kind::JsonText ? values.recordTexts[parity][at]
                                                           : serialised;
        if (statement == insert) sqlite3_bind_text(statement, 2, "text", 4, SQLITE_STATIC);
        sqlite3_bind_text(statement, valueIndex, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
      Check(sqlite3_step(statement), db, "write");
      sqlite3_reset(statement);
    }
    Check(sqlite3_step(commit), db, "commit");
    sqlite3_reset(commit);
  };
  int frame = 0;
  writeFrame(frame, insert);
  for (auto _ : state) writeFrame(++frame, update);
  state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(insert);
  sqlite3_finalize(update);
  sqlite3_close(db);
}

/// Prints "what: ours vs raw, throughput ratio" for two runs (nothing when either was filtered out).
void PrintRatio(const Bench::RunTimes& times, const char* what, const std::string& ours,
                const std::string& raw, bool goal) {
  const auto pair = times.Pair(ours, raw);
  if (!pair) return;
  const double ratio = pair->second / pair->first;  // throughput: ours / raw
  std::printf("  %-34s %10.0f ns/frame  vs %10.0f ns/frame   throughput ratio %.3f%s\n", what, pair->first,
              pair->second, ratio,
              !goal          ? ""
              : ratio >= 0.5 ? "   (goal met)"
                             : "   (GOAL MISSED)");
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Registry registry;
  Main::Saving::RegisterSaving(registry);
  const struct {
    const char* label;
    const char* ours;  // the benchmark of ours it is compared with
    const char* peer;
    Kind kind;
    bool goal;
  } pairs[] = {
      {"int writes", "int", "int", Kind::Int, true},
      {"text writes", "text", "text", Kind::Text, true},
      {"record writes", "json", "json", Kind::Json, true},
      {"record writes, peer given the text", "json", "json_text", Kind::JsonText, false},
  };
  for (const auto& p : pairs) {
    if (p.kind != Kind::JsonText)  // ours is the same run as for "json"
      benchmark::RegisterBenchmark((std::string("SaveSystem/") + p.ours).c_str(), SaveSystemFrames, p.kind)
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("RawSqlite/") + p.peer).c_str(), RawSqliteFrames, p.kind)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Bench::RunTimes times(Bench::RunTimes::Clock::Real);
  benchmark::RunSpecifiedBenchmarks(&times);
  std::printf(
      "\nSave system on SQLite / raw SQLite, %d writes and one commit per frame (goal: ratio >= 0.5):\n",
      kWritesPerFrame);
  for (const auto& p : pairs)
    PrintRatio(times, p.label, std::string("SaveSystem/") + p.ours + "/real_time",
               std::string("RawSqlite/") + p.peer + "/real_time", p.goal);
  benchmark::Shutdown();
  return 0;
}
