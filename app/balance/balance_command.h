#pragma once
// `quillon balance`: the balancing simulator. It plays every chosen level `players` times with
// simulated players (Content::Balance::PlayOnce), in worker processes when --jobs is above 1, and
// prints the table of Content::Balance::BuildTable; or it plays one shard of the study and writes
// its shard file; or it merges shard files into the table.
//
// Output: the table on standard output, then "no level is flagged" or the number flagged; --out the
// study's JSON lines (a header, then one line a play, by level and play); --chart the SVG chart;
// --stats one line on standard error with the plays per second; a progress bar on standard error
// when it is a terminal. A shard (--shard I/N, N > 1) writes its shard file to --out or to standard
// output instead of the table.
// Exit codes: 0 no level flagged (or a shard written), 1 a level flagged, 2 an error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace App::Balance {

struct BalanceOptions {
  /// Plays per level; empty: BalanceConfig's Players.
  std::optional<int> players;
  /// "all", or a comma list of level indexes (positions in the tutorial and main lists) and names
  /// ("Level3", "Levels/Tutorial1").
  std::string levels = "all";
  /// Worker processes; empty: the machine's cores.
  std::optional<int> jobs;
  std::uint64_t seed = 1;
  std::string out;
  std::string chart;
  /// "I/N": play the I-th of N shares (1 <= I <= N).
  std::string shard;
  std::vector<std::string> merge;
  bool stats = false;
  /// Set in the worker processes: play the share and write one play line each to standard output.
  bool worker = false;
  std::string resources;
};

/// Adds the `balance` subcommand and its flags to `cli`, filling `options`; answers the subcommand.
CLI::App* AddBalanceCommand(CLI::App& cli, BalanceOptions& options);

/// Runs the simulator as described at the top of this file; answers the exit code. The program's
/// registry must be filled and the resource root set.
int RunBalance(const BalanceOptions& options);

}  // namespace App::Balance
