/*
 * Turns the parsed options into one of three runs: merging shard files, playing a share as a
 * worker process, or playing a study or one shard of it. RunBalance sets the resource root and the
 * log level and turns exceptions into an exit code; Run builds the plan and picks PlayHere or
 * PlayInWorkers. Workers are this same program started with --worker: PlayHere prints their plays
 * as lines, and PlayInWorkers reads those lines back, checks them and puts them in order.
 * StudyLines and Report then turn the plays into JSON lines, the table and the chart.
 */
#include "app/balance/balance_command.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <thread>

#include "app/balance/progress_bar.h"
#include "app/balance/shard_files.h"
#include "app/balance/worker_pool.h"
#include "content/balance/balance_config.h"
#include "content/balance/balance_play.h"
#include "content/balance/balance_table.h"
#include "content/balance/play_record.h"
#include "content/balance/shard_merger.h"
#include "content/balance/study_plan.h"
#include "framework/levels/levels_config.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/services/application.h"

namespace App::Balance {

namespace {

using Content::Balance::BalanceConfig;
using Content::Balance::PlayResult;
using Content::Balance::ShardHeader;
using Content::Balance::StudyPlan;

// The size of `names` is tutorial + main, which makes it the bound for valid level indexes.
struct LevelCounts {
  int tutorial = 0;
  int main = 0;
  std::vector<std::string> names;  // by index
};

// Asks for the names by level index, so a position in `names` is the very index that ResolveLevels
// answers.
LevelCounts CountLevels() {
  const auto& levels = Main::Levels::LevelsConfig::Instance();
  LevelCounts counts{levels.TutorialCount(), levels.MainCount(), {}};
  for (int i = 0; i < counts.tutorial + counts.main; ++i) counts.names.push_back(levels.LevelAt(i)->Name());
  return counts;
}

// Accepts a decimal int that fills the whole text: "12x", " 12", "+12", an empty text and a number
// too large for int all give nullopt. "-3" gives -3, so callers check the range themselves.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// The level indexes `list` names ("all", or indexes and names separated by commas), in its order.
std::vector<int> ResolveLevels(std::string_view list, const LevelCounts& counts) {
  const int count = static_cast<int>(counts.names.size());
  std::vector<int> levels;
  // Selects every level only as the whole text; inside a comma list "all" is looked up as a name.
  if (list == "all") {
    for (int i = 0; i < count; ++i) levels.push_back(i);
    return levels;
  }
  // The `<=` makes an empty item after a last comma visible instead of dropping it: for "3," the
  // second round begins at 2, the text's size, and looks up the empty item. After the last item
  // `begin` is the size plus one, which ends the loop.
  for (std::size_t begin = 0; begin <= list.size();) {
    const std::size_t end = std::min(list.find(',', begin), list.size());
    const std::string_view item = list.substr(begin, end - begin);
    begin = end + 1;
    // An item that reads as a number is an index, and names are not tried for it.
    std::optional<int> index = WholeNumber(item);
    if (!index) {
      // The first match wins, and the folder may be left out: "Level3" also finds "Levels/Level3".
      for (int i = 0; i < count && !index; ++i)
        if (counts.names[static_cast<std::size_t>(i)] == item ||
            counts.names[static_cast<std::size_t>(i)] == "Levels/" + std::string(item))
          index = i;
    }
    // A name without a match and an index outside 0 to count - 1 end in the same error.
    if (!index || *index < 0 || *index >= count)
      throw std::invalid_argument(
          fmt::format("Balance.Levels: there is no level \"{}\" (the levels are 0 to {}: {})", item,
                      count - 1, fmt::join(counts.names, ", ")));
    // Compares resolved indexes, so a level given once by index and once by name is caught too.
    // PlayInWorkers needs this: it finds a play's ordinal from its level's one position in the
    // list.
    if (std::find(levels.begin(), levels.end(), *index) != levels.end())
      throw std::invalid_argument(fmt::format("Balance.Levels: a level is named twice (got \"{}\")", item));
    levels.push_back(*index);
  }
  return levels;
}

/// I and N of "I/N".
std::pair<int, int> ParseShard(std::string_view text) {
  // Without a slash both halves stay empty and the check below refuses the text. A second slash
  // falls into the N half, where WholeNumber refuses it.
  const std::size_t slash = text.find('/');
  const auto shard = slash == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(0, slash));
  const auto shards = slash == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(slash + 1));
  if (!shard || !shards || *shards < 1 || *shards > 100000 || *shard < 1 || *shard > *shards)
    throw std::invalid_argument(
        fmt::format("Balance.Shard: expected I/N with 1 <= I <= N <= 100000 (got \"{}\")", text));
  return {*shard, *shards};
}

// Gives a worker plain indexes, so its ResolveLevels answers the same levels in the same order,
// whatever mix of names and "all" this process was given.
std::string LevelList(const std::vector<int>& levels) {
  return fmt::format("{}", fmt::join(levels, ","));
}

/// The plays of `ordinals` in this process, one after another.
std::vector<PlayResult> PlayHere(const StudyPlan& plan, const std::vector<std::int64_t>& ordinals,
                                 const BalanceConfig& config, const std::filesystem::path& resources,
                                 bool worker) {
  // Stays empty in a worker, whose plays leave as lines on standard output instead.
  std::vector<PlayResult> plays;
  ProgressBar progress(worker ? 0 : static_cast<std::int64_t>(ordinals.size()));
  for (std::int64_t ordinal : ordinals) {
    const auto [level, play] = plan.PlayAt(ordinal);
    PlayResult result = Content::Balance::PlayOnce(plan.seed, level, play, config, resources);
    // Checked after each play and before its result is printed or kept, so a play that met a
    // broken resource does not reach the table. In a worker the exception ends in exit code 2,
    // which WorkerPool reports as that worker's failure.
    if (Engine::ResourceFaults::Any())
      throw std::runtime_error(fmt::format("Balance.Play: a resource is missing or broken (got {})",
                                           Engine::ResourceFaults::First()));
    if (worker) {
      // Standard output is a pipe here, which stdio fills in blocks; the flush sends each play at
      // once, so the parent's progress bar moves with the plays.
      std::fputs((Content::Balance::PlayLine(result) + "\n").c_str(), stdout);
      std::fflush(stdout);
    } else {
      plays.push_back(std::move(result));
      progress.Advance();
    }
  }
  progress.Finish();
  return plays;
}

/// The plays of `ordinals` in `jobs` worker processes, by ordinal.
std::vector<PlayResult> PlayInWorkers(const StudyPlan& plan, int shard, int shards, int jobs,
                                      const std::vector<std::int64_t>& ordinals,
                                      const std::filesystem::path& resources) {
  std::vector<std::vector<std::string>> arguments;
  // Splits this process's share among the workers without overlap. Shard 2 of 3 with 4 jobs
  // becomes 2/12, 5/12, 8/12 and 11/12: the ordinals that leave 1, 4, 7 or 10 when divided by 12,
  // which together are those that leave 1 when divided by 3.
  for (int w = 0; w < jobs; ++w)
    arguments.push_back({"balance", "--worker", "--seed", std::to_string(plan.seed), "--players",
                         std::to_string(plan.players), "--levels", LevelList(plan.levels), "--shard",
                         fmt::format("{}/{}", shard + shards * w, shards * jobs), "--resources",
                         resources.string()});
  // Lines of different workers arrive interleaved; the map sorts the plays by ordinal and shows a
  // repeated one.
  std::map<std::int64_t, PlayResult> byOrdinal;
  ProgressBar progress(static_cast<std::int64_t>(ordinals.size()));
  const std::int64_t share = static_cast<std::int64_t>(shards) * jobs;
  // The handler runs on this thread, one line at a time, so the map and the bar need no lock. A
  // non-empty answer stops the worker that wrote the line, while the others play on.
  const std::string failure = WorkerPool::Run(
      arguments,
      [&](int worker, std::string_view line) -> std::string {
        PlayResult play;
        try {
          play = Content::Balance::ParsePlayLine(line);
        } catch (const std::runtime_error& e) {
          // A worker's line that does not read fails that worker, with the reason.
          return fmt::format("Balance.Workers: worker {} wrote a broken line: {}", worker + 1, e.what());
        }
        const auto position = std::find(plan.levels.begin(), plan.levels.end(), play.levelIndex);
        // Ordinals run through the levels in the plan's order, `players` to a level: with 100
        // players, the play numbered 7 of the second listed level has ordinal 1 * 100 + 7 = 107.
        // For a level outside the plan the value means nothing, and the first test below refuses
        // the line.
        const std::int64_t ordinal =
            static_cast<std::int64_t>(position - plan.levels.begin()) * plan.players + play.play;
        // `shard` counts from 1 and `worker` from 0. For shard 2 of 3 with 4 jobs, worker 2 may
        // only send ordinals whose remainder by 12 is 2 - 1 + 3 * 2 = 7, each of them once.
        if (position == plan.levels.end() || play.play >= plan.players ||
            ordinal % share != shard - 1 + static_cast<std::int64_t>(shards) * worker ||
            byOrdinal.contains(ordinal))
          return fmt::format(
              "Balance.Workers: worker {} wrote a play not of its share (got level {} play {})", worker + 1,
              play.levelIndex, play.play);
        byOrdinal.emplace(ordinal, std::move(play));
        progress.Advance();
        return "";
      },
      Content::Balance::kMaxRecordLine);
  progress.Finish();
  // Comes before the count below, since a failed worker also leaves plays missing and its own
  // message tells more.
  if (!failure.empty()) throw std::runtime_error(failure);
  // Catches workers that ended with exit code 0 but wrote fewer plays than their share.
  if (byOrdinal.size() != ordinals.size())
    throw std::runtime_error(
        fmt::format("Balance.Workers: the workers played {} of the {} plays (got fewer lines)",
                    byOrdinal.size(), ordinals.size()));
  std::vector<PlayResult> plays;
  for (auto& [ordinal, play] : byOrdinal) plays.push_back(std::move(play));
  return plays;
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing writes out what is still buffered, so an error such as a full disk shows in the
  // stream's state only after it.
  file.close();
  if (!file) throw std::runtime_error(fmt::format("Balance.Write: cannot write the file (got \"{}\")", path));
}

// The same format serves the --out file of a whole study and a shard file; the header tells them
// apart by its shard numbers.
std::string StudyLines(const ShardHeader& header, const std::vector<PlayResult>& plays) {
  std::string text = Content::Balance::HeaderLine(header) + "\n";
  for (const PlayResult& play : plays) text += Content::Balance::PlayLine(play) + "\n";
  return text;
}

int Report(const BalanceOptions& options, const std::vector<PlayResult>& plays, const ShardHeader& header,
           const BalanceConfig& config, const LevelCounts& counts) {
  // Written before the table is built, so the plays are on disk even if a later step throws.
  if (!options.out.empty()) WriteText(options.out, StudyLines(header, plays));
  const auto rows = Content::Balance::BuildTable(plays, config, counts.tutorial, counts.main);
  const auto flagged =
      std::count_if(rows.begin(), rows.end(), [](const auto& row) { return !row.flags.empty(); });
  std::string text = Content::Balance::FormatTable(rows);
  text +=
      flagged == 0 ? "no level is flagged\n" : fmt::format("{} of {} levels flagged\n", flagged, rows.size());
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  // Comes after the table is printed: a chart that cannot be written turns the exit code into 2,
  // but the table has been shown.
  if (!options.chart.empty()) WriteText(options.chart, Content::Balance::ChartSvg(rows));
  return flagged == 0 ? 0 : 1;
}

int Run(const BalanceOptions& options) {
  const BalanceConfig config = BalanceConfig::Instance();
  // Made absolute because a worker changes into its own temporary folder before it runs the
  // program, where a relative path would lead elsewhere.
  const std::filesystem::path resources = std::filesystem::absolute(Engine::Resources::Root());
  const LevelCounts counts = CountLevels();
  const std::string version = Engine::Application::Version();

  if (!options.merge.empty()) {
    // The merger's plan supplies the seed, players and levels here, so the flags for those, and
    // --shard, have no effect on a merge.
    Content::Balance::ShardMerger merger(version);
    for (const std::string& file : options.merge) ReadShardFile(file, merger);
    const std::vector<PlayResult> plays = merger.Finish();
    // Shard 1 of 1: the merged plays are reported as a whole study.
    ShardHeader header{version, merger.Plan().seed, merger.Plan().players, merger.Plan().levels, 1, 1};
    return Report(options, plays, header, config, counts);
  }

  StudyPlan plan{options.seed, options.players.value_or(config.Players),
                 ResolveLevels(options.levels, counts)};
  // Comes before ShardOrdinals, so a study that is too large is refused before its list of
  // ordinals is built.
  if (plan.Count() > Content::Balance::kMaxStudyPlays)
    throw std::invalid_argument(fmt::format("Balance.Run: a study holds at most {} plays (got {})",
                                            Content::Balance::kMaxStudyPlays, plan.Count()));
  const auto [shard, shards] = options.shard.empty() ? std::pair{1, 1} : ParseShard(options.shard);
  const std::vector<std::int64_t> ordinals = plan.ShardOrdinals(shard, shards);
  // Returns before any table or statistics: the parent parses each line of a worker's standard
  // output as a play, so nothing else may be printed there.
  if (options.worker) {
    PlayHere(plan, ordinals, config, resources, true);
    return 0;
  }
  // hardware_concurrency may answer 0 when the count is unknown.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Starts no more workers than there are plays: 3 plays on 16 cores give 3 jobs. An empty share
  // still gives 1, because clamp needs an upper bound that is not below the lower one.
  const int jobs =
      std::clamp(options.jobs.value_or(cores), 1, std::max<int>(1, static_cast<int>(ordinals.size())));

  const auto start = std::chrono::steady_clock::now();
  // One job plays in this process, without a child or a pipe.
  const std::vector<PlayResult> plays = jobs == 1
                                            ? PlayHere(plan, ordinals, config, resources, false)
                                            : PlayInWorkers(plan, shard, shards, jobs, ordinals, resources);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (options.stats)
    std::fprintf(stderr, "balance: %zu plays in %.2f s with %d jobs: %.1f plays per second\n", plays.size(),
                 seconds, jobs, seconds > 0.0 ? static_cast<double>(plays.size()) / seconds : 0.0);

  const ShardHeader header{version, plan.seed, plan.players, plan.levels, shard, shards};
  // A shard holds only part of the plays, so it writes its lines and leaves the table, the flags
  // and the chart to the merge.
  if (shards > 1) {
    const std::string text = StudyLines(header, plays);
    if (options.out.empty())
      std::fputs(text.c_str(), stdout);
    else
      WriteText(options.out, text);
    return 0;
  }
  return Report(options, plays, header, config, counts);
}

}  // namespace

int RunBalance(const BalanceOptions& options) {
  // Must come before Run, which reads the root and hands it to the plays and the workers.
  if (!options.resources.empty()) Engine::Resources::SetRoot(options.resources);
  // A study plays thousands of levels: the game's own messages (one or more a play) would bury the
  // progress bar and the table; warnings and errors still show.
  Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
  // The command's top: a bad argument, a broken resource or a failed worker ends it with its message
  // and exit code 2, as the headless runner does.
  try {
    return Run(options);
  } catch (const std::exception& e) {
    Engine::Log::Error("Quillon: {}", e.what());
    return 2;
  }
}

}  // namespace App::Balance
