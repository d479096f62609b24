#pragma once
// The headless runner: plays the game without a window, for simulation, autoplay and CI.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/arena/arena_run.h"
#include "content/loop_autoplay/game_run.h"
#include "content/replay/replay_recorder.h"
#include "framework/levels/levels_config.h"
#include "platform/services/wall_clock.h"
#include "saving/game_preferences.h"

namespace App {

struct RunOptions {
  bool headless = true;
  bool autoplay = false;
  int frames = 600;  // frames to run when nothing else ends the run
  std::uint64_t seed = 1;
  std::optional<int> levels;    // number of levels to autoplay
  std::string report = "text";  // "text" or "jsonl"
  std::string dataDir;          // preference store folder; empty: the user's data folder
  std::string resources;        // resource root; empty: the shipped resources
  bool acceptTerms = false;
  /// Records the session into this replay file (empty: no recording).
  std::string record;
  /// Plays this replay file back instead of a session (empty: none).
  std::string replay;
  /// Hours the game's wall clock runs ahead of the system's (negative: behind); 0: the system clock.
  double wallClockOffsetHours = 0.0;

  // Desktop window ----------------------------------------------------------------------------------
  /// Whether --frames was given: the window then closes after that many frames.
  bool framesGiven = false;
  bool fullscreen = false;
  /// The window's size in screen units (--window-size WxH); 0: the portrait default, 540 × 960.
  int windowWidth = 0;
  int windowHeight = 0;
  /// Prints the interface's layout (its main elements' screen rectangles) after the last frame.
  bool layout = false;
  /// Renders the frames off screen at fixed 1/60 s steps and writes this PNG file (empty: no).
  std::string screenshot;
  /// Prints where the frame time goes, once a second (or at the end of a run of --frames).
  bool stats = false;
  /// The first scene; empty: the game's boot scene when registered, else the desktop demo.
  std::string startScene;
  /// In a window without the bot: the popup opened over the first start popup (empty: none).
  std::string showPopup;
  /// Capsules the demo scene adds to load the renderer (0: none).
  int stressCapsules = 0;
  /// The capture tools for recording footage: the hand under the pointer (H hides it), the visual
  /// theme switch (V), the self-removing placeholder camera.
  bool capture = false;

  // Developer console (development builds) -----------------------------------------------------------
  /// Open the console as soon as it exists (in a window).
  bool console = false;
  /// Lines typed into the console once the game has booted, in order (--console-command).
  std::vector<std::string> consoleCommands;
  /// Also type the lines of standard input (a headless run whose standard input is not a terminal).
  bool consoleStdin = false;
};

/// The system clock shifted by a fixed amount: a run that starts "a day later" against the same data.
class OffsetWallClock final : public Engine::WallClock {
 public:
  explicit OffsetWallClock(std::chrono::system_clock::duration offset) : _offset(offset) {}
  Engine::WallTime Now() const override { return std::chrono::system_clock::now() + _offset; }

 private:
  std::chrono::system_clock::duration _offset;
};

/// The wall clock for these options: null (the system clock) without an offset.
inline std::shared_ptr<Engine::WallClock> WallClockOf(const RunOptions& options) {
  if (options.wallClockOffsetHours == 0.0) return nullptr;
  const auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double, std::ratio<3600>>(options.wallClockOffsetHours));
  return std::make_shared<OffsetWallClock>(offset);
}

/// The game's preference store for these options: --data-dir when given, else the user's data folder.
inline std::shared_ptr<Engine::PreferenceStore> OpenPreferences(const RunOptions& options) {
  std::optional<std::filesystem::path> dir;
  if (!options.dataDir.empty()) dir = options.dataDir;
  return Main::Saving::OpenGamePreferences(dir);
}

/// The bot's run on the real game loop for these options (the front-end adds its hooks): --levels, or
/// as many levels as are configured (the tutorial and the main list), the seed, the report format,
/// the preference store and the consent.
inline Content::LoopAutoplay::GameRunOptions GameRunOptionsOf(const RunOptions& options) {
  const auto& levels = Main::Levels::LevelsConfig::Instance();
  Content::LoopAutoplay::GameRunOptions run;
  run.levels = options.levels.value_or(static_cast<int>(levels.Tutorial.size() + levels.Main.size()));
  run.seed = options.seed;
  run.format = options.report == "jsonl" ? Content::Autoplay::ReportFormat::Jsonl
                                         : Content::Autoplay::ReportFormat::Text;
  run.preferences = OpenPreferences(options);
  run.acceptTerms = options.acceptTerms;
  run.wallClock = WallClockOf(options);
  return run;
}

/// Whether the bot is to play the arena (--autoplay --scene Arena) rather than the game.
bool IsArenaAutoplay(const RunOptions& options);
/// The arena run for these options: the seed, the report format and the preference store.
Content::Arena::ArenaRunOptions ArenaRunOptionsOf(const RunOptions& options);

/// Wires `recorder` into `run`: the world's clock, the input tap, the frame hooks (after the hooks
/// `run` already has).
inline void RecordInto(Content::Replay::ReplayRecorder& recorder,
                       Content::LoopAutoplay::GameRunOptions& run) {
  run.wallClock = recorder.Clock();
  auto attach = std::move(run.attach);
  run.attach = [&recorder, attach](Engine::World& world) {
    recorder.Attach(world);
    if (attach) attach(world);
  };
  run.beforeStep = [&recorder](Engine::World&, float dt) { recorder.BeforeStep(dt); };
  auto finished = std::move(run.finished);
  run.finished = [&recorder, finished](Engine::World& world) {
    recorder.Detach();
    if (finished) finished(world);
  };
  auto next = std::move(run.afterFrame);
  run.afterFrame = [&recorder, next](Engine::World& world) {
    recorder.AfterStep();
    return next ? next(world) : true;
  };
}

/// --accept-terms: stores the consent as the consent popup's Accept would, so that no consent popup
/// shows (the world with the game's preference store must exist).
void StoreConsentIfAccepted(const RunOptions& options);

/// 0 when --scene is not given or names a registered scene (the game's, the arena or the desktop
/// demo), and with --autoplay only the arena; otherwise logs why and answers exit code 2. The
/// resource root must be set.
int CheckStartScene(const RunOptions& options);

/// The scene name the game registers its boot scene under (Engine::SceneRegistry); both runners
/// start it when it exists.
inline constexpr const char* kBootSceneName = "Boot";

/// The scene a run starts in: RunOptions::startScene when not empty, else kBootSceneName when
/// registered, else the demo scene. Registers the demo scene (kDemoSceneName) on the way.
std::string ResolveStartScene(const RunOptions& options);

/// Runs headless until the run ends (--scene, when given, is the first scene of a run without
/// --autoplay); returns the process exit code. A missing or broken resource answers 2 with its
/// message, also when the engine caught it and the game went on.
int RunHeadless(const RunOptions& options);

}  // namespace App
