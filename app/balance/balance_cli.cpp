// The `balance` subcommand's flags.
#include <CLI/CLI.hpp>

#include "app/balance/balance_command.h"

namespace App::Balance {

// CLI11 keeps references to the fields of `options` and writes them when `cli` is parsed later, so
// `options` must outlive that parse and holds nothing new when this returns. The subcommand
// belongs to `cli`; the caller must not delete it.
CLI::App* AddBalanceCommand(CLI::App& cli, BalanceOptions& options) {
  CLI::App* balance =
      cli.add_subcommand("balance", "Play the levels with simulated players and tabulate the win rates");
  // A value outside the range is refused during parsing, so Run sees either 1 to 1000000 or an
  // empty optional when the flag is absent.
  balance->add_option("--players", options.players, "Plays per level (default: BalanceConfig's Players)")
      ->check(CLI::Range(1, 1000000));
  balance->add_option("--levels", options.levels, "\"all\" or a comma list of level indexes and names");
  balance->add_option("--jobs", options.jobs, "Worker processes (default: the cores)")
      ->check(CLI::Range(1, 256));
  balance->add_option("--seed", options.seed, "Seed of the study");
  balance->add_option("--out", options.out, "Write the study's JSON lines (one a play) to this file");
  balance->add_option("--chart", options.chart, "Write the SVG chart of the win rates to this file");
  balance->add_option("--shard", options.shard,
                      "Play the I-th of N shares of the study (I/N) and write its shard file");
  // Takes one file or more after the flag; -1 leaves the count without an upper limit.
  balance->add_option("--merge", options.merge, "Build the table from these shard files")->expected(1, -1);
  balance->add_flag("--stats", options.stats, "Print the plays per second on standard error");
  balance->add_option("--resources", options.resources, "Folder of the game's resources")
      ->check(CLI::ExistingDirectory);
  // The worker processes of --jobs; not for people.
  balance->add_flag("--worker", options.worker)->group("");
  return balance;
}

}  // namespace App::Balance
