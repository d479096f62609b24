// quillon: the game's executable.
#include <CLI/CLI.hpp>

#include <cstdlib>

#include "app/headless_runner.h"

int main(int argc, char** argv) {
  CLI::App cli{"Quillon: draw the road, hold the line."};
  App::RunOptions options;
  cli.add_flag("--headless", options.headless, "Run without a window");
  cli.add_flag("--autoplay", options.autoplay, "Let the built-in bot play");
  cli.add_option("--frames", options.frames, "Frames to run when nothing else ends the run")->check(CLI::PositiveNumber);
  cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
  cli.add_option("--levels", options.levels, "Number of levels to autoplay")->check(CLI::PositiveNumber);
  cli.add_option("--report", options.report, "Report format: text or jsonl")->check(CLI::IsMember({"text", "jsonl"}));
  cli.add_option("--data-dir", options.dataDir, "Folder of the preference store");
  cli.add_option("--resources", options.resources, "Folder of the game's resources")->check(CLI::ExistingDirectory);
  cli.add_flag("--accept-terms", options.acceptTerms, "Accept the terms without asking");
  CLI11_PARSE(cli, argc, argv);
  return App::RunHeadless(options);
}
