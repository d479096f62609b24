// quillon: the game's executable. With a display it opens the desktop window; with --headless, or
// where no display is named, it runs the headless runner.
#include <CLI/CLI.hpp>

#include <cstdlib>

#include "app/desktop/desktop_runner.h"
#include "app/headless_runner.h"
#include "app/register_program.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"

int main(int argc, char** argv) {
  CLI::App cli{"Quillon: draw the road, hold the line."};
  App::RunOptions options;
  options.headless = false;
  cli.add_flag("--headless", options.headless, "Run without a window");
  cli.add_flag("--autoplay", options.autoplay, "Let the built-in bot play");
  auto* frames =
      cli.add_option("--frames", options.frames, "Frames to run when nothing else ends the run")->check(CLI::Range(1, 10000000));
  cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
  cli.add_option("--levels", options.levels, "Number of levels to autoplay")->check(CLI::Range(1, 10000000));
  cli.add_option("--report", options.report, "Report format: text or jsonl")->check(CLI::IsMember({"text", "jsonl"}));
  cli.add_option("--data-dir", options.dataDir, "Folder of the preference store");
  cli.add_option("--resources", options.resources, "Folder of the game's resources")->check(CLI::ExistingDirectory);
  cli.add_flag("--accept-terms", options.acceptTerms, "Accept the terms without asking");
  cli.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  cli.add_option("--screenshot", options.screenshot, "Render --frames frames off screen and write this PNG file");
  cli.add_flag("--stats", options.stats, "Print where the frame time goes (once a second, or at the end)");
  cli.add_option("--scene", options.startScene, "Start in this scene instead of the boot scene");
  cli.add_option("--stress", options.stressCapsules, "Capsules the demo scene adds to load the renderer")
      ->check(CLI::Range(0, 100000));
  cli.add_flag("--capture", options.capture,
               "Capture tools for recording: a hand follows the pointer (H hides it), V switches the visual theme");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here with 0; a bad argument prints its message and exits with 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  options.framesGiven = frames->count() > 0;

  Engine::Registry registry;
  App::RegisterProgram(registry);

  const bool window = !options.headless && (App::HasDisplay() || !options.screenshot.empty());
  if (!window) {
    if (!options.headless)
      Engine::Log::Message("Quillon: no display is named (DISPLAY, WAYLAND_DISPLAY); running headless");
    options.headless = true;
    return App::RunHeadless(options);
  }
  return App::RunDesktop(options);
}
