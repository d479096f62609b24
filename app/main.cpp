// quillon: the game's executable. With a display it opens the desktop window (the front-end module
// beside the program, loaded only then); with --headless, or where no display is named, it runs the
// headless runner.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/balance/balance_command.h"
#include "app/desktop_module.h"
#include "app/headless_runner.h"
#include "app/register_program.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"
#include "platform/resources/resources.h"

// Parses the options, checks what the parser cannot, then hands over to one runner, whose result
// becomes the exit code. Refusals made here return 2 before a runner starts.
int main(int argc, char** argv) {
  CLI::App cli{"Quillon: draw the road, hold the line."};
  App::RunOptions options;
  // RunOptions starts out headless, but this program prefers a window, so the flag must start
  // false and be raised only by --headless.
  options.headless = false;
  cli.add_flag("--headless", options.headless, "Run without a window");
  auto* autoplay = cli.add_flag("--autoplay", options.autoplay, "Let the built-in bot play");
  auto* frames = cli.add_option("--frames", options.frames, "Frames to run when nothing else ends the run")
                     ->check(CLI::Range(1, 10000000));
  cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
  cli.add_option("--levels", options.levels, "Number of levels to autoplay")->check(CLI::Range(1, 10000000));
  cli.add_option("--report", options.report, "Report format: text or jsonl")
      ->check(CLI::IsMember({"text", "jsonl"}));
  cli.add_option("--data-dir", options.dataDir, "Folder of the preference store")
      ->check([](const std::string& dir) {
        // A validator answers with its error text, and an empty answer accepts the value. An empty
        // folder is refused because OpenPreferences would take it as no folder given and open the
        // user's own data.
        return dir.empty() ? std::string("the data folder must not be empty") : std::string();
      });
  cli.add_option("--resources", options.resources, "Folder of the game's resources")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--accept-terms", options.acceptTerms, "Accept the terms without asking");
  auto* record = cli.add_option("--record", options.record, "Record the session into this replay file");
  // A replay brings its own session, so it cannot be combined with the bot or with a new
  // recording, in whichever order the options are typed.
  cli.add_option("--replay", options.replay, "Play this replay file back and check it ends as recorded")
      ->excludes(record)
      ->excludes(autoplay);
  // The limit is 100 years of 365 days either way, 876,000 hours; a negative value sets the clock
  // back.
  cli.add_option("--wall-clock-offset-hours", options.wallClockOffsetHours,
                 "Run the game's wall clock this many hours ahead of the system's (the daily reward's timer)")
      ->check(CLI::Range(-24.0 * 365 * 100, 24.0 * 365 * 100));
  cli.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  std::string windowSize;
  cli.add_option("--window-size", windowSize, "The window's size, WIDTHxHEIGHT (default 540x960)");
  cli.add_flag("--layout", options.layout,
               "Print the interface's main elements' screen rectangles after the last frame");
  cli.add_option("--screenshot", options.screenshot,
                 "Render --frames frames off screen and write this PNG file");
  cli.add_flag("--stats", options.stats, "Print where the frame time goes (once a second, or at the end)");
  // The bot plays the game from its boot scene, or the arena: another first scene would leave it
  // nothing to play (CheckStartScene refuses it).
  cli.add_option("--scene", options.startScene, "Start in this scene instead of the boot scene");
  cli.add_option("--show-popup", options.showPopup,
                 "In a window without --autoplay: open this popup (SkinsPopup, StickyFactorPopup, ShopPopup, "
                 "QuestsPopup, ...) "
                 "over the first start popup");
  cli.add_option("--stress", options.stressCapsules, "Capsules the demo scene adds to load the renderer")
      ->check(CLI::Range(0, 100000));
  // Known to every build, so that a release program can refuse them by name.
  cli.add_flag("--console", options.console, "Open the developer console at start (development builds)");
  // Each use takes exactly one value. Without this limit a list option would also swallow the
  // arguments that follow it.
  cli.add_option("--console-command", options.consoleCommands,
                 "Type this line into the developer console once the game has booted (repeatable; "
                 "development builds)")
      ->allow_extra_args(false);
  cli.add_flag(
      "--capture", options.capture,
      "Capture tools for recording: a hand follows the pointer (H hides it), V switches the visual theme");
  App::Balance::BalanceOptions balanceOptions;
  CLI::App* balance = App::Balance::AddBalanceCommand(cli, balanceOptions);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here with 0; a bad argument prints its message and exits with 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  // The subcommand returns before the window size, console and start scene checks, so it fills a
  // registry of its own, which lives until RunBalance is done.
  if (balance->parsed()) {
    Engine::Registry registry;
    App::RegisterProgram(registry);
    return App::Balance::RunBalance(balanceOptions);
  }
  // The count tells a typed --frames 600 from the default of 600, which the value alone cannot; it
  // is known only after parsing.
  options.framesGiven = frames->count() > 0;
  if (!windowSize.empty()) {
    int width = 0, height = 0;
    char tail = 0;
    // The trailing %c catches leftover text: "800x600" converts two values and passes, "800x600px"
    // converts three and "800" only one, so both are refused. The bounds 64 and 8192 are
    // themselves allowed.
    if (std::sscanf(windowSize.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 64 ||
        height < 64 || width > 8192 || height > 8192) {
      std::fprintf(stderr, "quillon: --window-size takes WIDTHxHEIGHT, each from 64 to 8192 (got %s)\n",
                   windowSize.c_str());
      return 2;
    }
    options.windowWidth = width;
    options.windowHeight = height;
  }
  // Has to come before CheckStartScene, which needs the resource root to register the game's
  // scenes.
  if (!options.resources.empty()) Engine::Resources::SetRoot(options.resources);
#ifdef QUILLON_DEV_BUILD
  // A headless run types what arrives on a standard input that is not a terminal.
  options.consoleStdin = isatty(STDIN_FILENO) == 0;
#else
  if (options.console || !options.consoleCommands.empty()) {
    std::fprintf(stderr,
                 "quillon: --console and --console-command need a development build; this release build "
                 "carries no developer console\n");
    return 2;
  }
#endif

  Engine::Registry registry;
  App::RegisterProgram(registry);
  // Checked ahead of the choice of runner, so a wrong scene name ends the run before any window
  // opens.
  if (const int code = App::CheckStartScene(options); code != 0) return code;

  // A screenshot is rendered off screen, so it goes to the front-end even where no display is
  // named. An explicit --headless outweighs both.
  const bool window = !options.headless && (App::HasDisplay() || !options.screenshot.empty());
  if (!window) {
    if (!options.headless)
      Engine::Log::Message("Quillon: no display is named (DISPLAY, WAYLAND_DISPLAY); running headless");
    // Brings the options in line with the fallback, since the flag is still false when only the
    // display was lacking.
    options.headless = true;
    return App::RunHeadless(options);
  }
  return App::RunDesktopModule(options);
}
