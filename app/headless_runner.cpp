#include "app/headless_runner.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <iostream>

#include "app/demo/demo_scene.h"
#include "content/arena/arena_run.h"
#include "content/arena/arena_scene.h"
#include "content/replay/replay_file.h"
#include "content/replay/replay_player.h"
#include "content/replay/replay_recorder.h"
#include "content/scenes/game_scenes.h"
#include "framework/boot/main_loader.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/services/application.h"
#include "saving/save_system.h"
#ifdef QUILLON_DEV_BUILD
#include "app/console/console_script.h"
#endif

namespace App {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

#ifdef QUILLON_DEV_BUILD
/// The console script of these options, or null when there is nothing to type.
std::unique_ptr<ConsoleScript> ScriptOf(const RunOptions& options) {
  if (options.consoleCommands.empty() && !options.consoleStdin) return nullptr;
  return std::make_unique<ConsoleScript>(options.consoleCommands, options.consoleStdin);
}

/// The exit code once the frames have run: 2 when the script could not start or a line failed.
int ScriptCode(const ConsoleScript* script, int code) {
  if (script == nullptr) return code;
  if (!script->Started() && script->HasPending()) {
    const bool consent =
        Main::Saving::SaveSystem::Load<int>(Main::Boot::MainLoader::LicenseAcceptKey, 0) != 0;
    Engine::Log::Error("Quillon: the console commands did not run: {}",
                       consent ? "the game has no developer console (ConsoleConfig turns it off)"
                               : "the game scene did not load, the consent popup waits (add --accept-terms)");
    return consent ? 2 : Content::LoopAutoplay::kExitConsentRequired;
  }
  return script->Failed() ? 2 : code;
}
#endif

/// --stats without a window: the time of each frame (logic and physics; nothing is rendered),
/// summed over the run and printed once at its end.
class HeadlessStats {
 public:
  explicit HeadlessStats(const RunOptions& options) : _on(options.stats), _jsonl(options.report == "jsonl") {}
  /// Marks the end of one frame.
  void FrameDone() {
    if (!_on) return;
    const auto now = std::chrono::steady_clock::now();
    _seconds += std::chrono::duration<double>(now - _last).count();
    _last = now;
    ++_frames;
  }
  void Print() const {
    if (!_on) return;
    const double ms = _frames > 0 ? 1000.0 * _seconds / _frames : 0.0;
    if (_jsonl)
      fmt::print("{{\"event\": \"stats\", \"frames\": {}, \"frame_ms\": {:.3f}}}\n", _frames, ms);
    else
      fmt::print("stats: {} frames, {:.3f} ms a frame of logic and physics (headless: nothing is rendered)\n",
                 _frames, ms);
  }

 private:
  bool _on;
  bool _jsonl;
  long _frames = 0;
  double _seconds = 0.0;
  std::chrono::steady_clock::time_point _last = std::chrono::steady_clock::now();
};

/// The game on its real loop, played by the bot. A broken or missing resource ends the run at the
/// frame it shows up in: the engine has logged it and gone on, but the run cannot be trusted.
int Autoplay(const RunOptions& options) {
  if (IsArenaAutoplay(options)) {
    if (!options.record.empty()) {
      // A replay plays the game's levels back; an arena run would leave no file and say nothing.
      Engine::Log::Error("Quillon: --record records a session from the boot scene (got --scene {})",
                         options.startScene);
      return 2;
    }
    Content::Arena::ArenaRunOptions arena = ArenaRunOptionsOf(options);
    arena.afterFrame = [](Engine::World&) { return !Engine::ResourceFaults::Any(); };
    return Content::Arena::RunArena(arena);
  }
  Content::LoopAutoplay::GameRunOptions run = GameRunOptionsOf(options);
  std::unique_ptr<Content::Replay::ReplayRecorder> recorder;
  if (!options.record.empty())
    recorder = std::make_unique<Content::Replay::ReplayRecorder>(
        options.seed, Content::Replay::SnapshotOf(*run.preferences));
  HeadlessStats stats(options);
#ifdef QUILLON_DEV_BUILD
  // The commands are typed while the bot plays, from the first frame the console is ready.
  std::unique_ptr<ConsoleScript> script = ScriptOf(options);
  run.afterFrame = [&script, &stats](Engine::World&) {
    stats.FrameDone();
    if (script) script->AfterFrame();
    return !Engine::ResourceFaults::Any();
  };
  if (recorder) RecordInto(*recorder, run);
  int code = Content::LoopAutoplay::RunGame(run);
  stats.Print();
  if (script && script->Failed()) code = 2;
#else
  run.afterFrame = [&stats](Engine::World&) {
    stats.FrameDone();
    return !Engine::ResourceFaults::Any();
  };
  if (recorder) RecordInto(*recorder, run);
  const int code = Content::LoopAutoplay::RunGame(run);
  stats.Print();
#endif
  if (recorder) recorder->Finish(options.record);
  return code;
}

/// Plays the replay file of --replay back: 0 it agrees with the recording, 1 it diverges.
int Replay(const RunOptions& options) {
  const Content::Replay::ReplayFile file =
      Content::Replay::ReadReplay(options.replay, Engine::Application::Version());
  return Content::Replay::PlayReplay(file, std::cout);
}

/// The game booted with nobody playing, for --frames frames: a smoke run of the loop.
int Idle(const RunOptions& options) {
  Engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.preferences = OpenPreferences(options);
  worldOptions.wallClock = WallClockOf(options);
  Engine::World world(worldOptions);
  StoreConsentIfAccepted(options);
  HeadlessStats stats(options);
  const bool jsonl = options.report == "jsonl";
  auto start = std::chrono::steady_clock::now();
  Content::Scenes::RegisterGameScenes();
  world.SceneManagement().StartUp(ResolveStartScene(options));
#ifdef QUILLON_DEV_BUILD
  // The run lasts its frames, and longer while lines read already wait to be typed.
  std::unique_ptr<ConsoleScript> script = ScriptOf(options);
  for (int i = 0; (i < options.frames || (script && script->Started() && script->HasPending())) &&
                  !Engine::ResourceFaults::Any();
       ++i) {
    world.Step(kFrame);
    stats.FrameDone();
    if (script) script->AfterFrame();
  }
#else
  for (int i = 0; i < options.frames && !Engine::ResourceFaults::Any(); ++i) {
    world.Step(kFrame);
    stats.FrameDone();
  }
#endif
  auto wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const std::string scene = world.ActiveScene().Name();
  if (jsonl) {
    fmt::print(
        "{{\"event\": \"idle_end\", \"frames\": {}, \"scene\": \"{}\", \"sim_seconds\": {:.3f}, \"wall_ms\": "
        "{:.1f}}}\n",
        options.frames, scene, world.Clocks().Now(), wallMs);
  } else {
    fmt::print(
        "Ran the game for {} frames ({:.1f} simulated seconds, {:.1f} ms) with nobody playing; now in scene "
        "\"{}\".\n"
        "Add --autoplay to let the bot play.\n",
        options.frames, world.Clocks().Now(), wallMs, scene);
  }
  stats.Print();
#ifdef QUILLON_DEV_BUILD
  const int code = ScriptCode(script.get(), 0);
#else
  const int code = 0;
#endif
  world.Shutdown();
  return code;
}

}  // namespace

bool IsArenaAutoplay(const RunOptions& options) {
  return options.autoplay && options.startScene == Content::Arena::kArenaScene;
}

Content::Arena::ArenaRunOptions ArenaRunOptionsOf(const RunOptions& options) {
  Content::Arena::ArenaRunOptions arena;
  arena.seed = options.seed;
  arena.format = options.report == "jsonl" ? Content::Autoplay::ReportFormat::Jsonl
                                           : Content::Autoplay::ReportFormat::Text;
  arena.preferences = OpenPreferences(options);
  return arena;
}

void StoreConsentIfAccepted(const RunOptions& options) {
  if (options.acceptTerms) Main::Saving::SaveSystem::Save<int>(Main::Boot::MainLoader::LicenseAcceptKey, 1);
}

std::string ResolveStartScene(const RunOptions& options) {
  RegisterDemoScene({options.stressCapsules});  // always there, for --scene DesktopDemo
  if (!options.startScene.empty()) return options.startScene;
  if (Engine::SceneRegistry::Contains(kBootSceneName)) return kBootSceneName;
  return kDemoSceneName;
}

int CheckStartScene(const RunOptions& options) {
  if (options.startScene.empty()) return 0;
  // The scenes a run can start in: the game's (LoadingConfig may name one more) and the demo.
  try {
    Content::Scenes::RegisterGameScenes();
  } catch (const std::exception& e) {
    Engine::Log::Error("Quillon: {}", e.what());
    return 2;
  }
  RegisterDemoScene({options.stressCapsules});
  if (options.autoplay && !IsArenaAutoplay(options)) {
    Engine::Log::Error(
        "Quillon: --scene {} with --autoplay: the bot plays the game from its boot scene, or the arena "
        "(--scene {}); it has nothing to play in \"{}\"",
        options.startScene, Content::Arena::kArenaScene, options.startScene);
    return 2;
  }
  if (Engine::SceneRegistry::Contains(options.startScene)) return 0;
  Engine::Log::Error("Quillon: --scene: there is no scene \"{}\" (the scenes are {})", options.startScene,
                     fmt::join(Engine::SceneRegistry::Names(), ", "));
  return 2;
}

int RunHeadless(const RunOptions& options) {
  if (!options.resources.empty()) Engine::Resources::SetRoot(options.resources);
  // Errors the engine does not catch itself (a missing or broken resource, an unknown scene) end
  // the run with their message and exit code 2, not an abort; so does a resource fault the engine
  // caught and logged, with the fault's message.
  int code = 2;
  try {
    if (!options.record.empty() && !options.autoplay && options.replay.empty()) {
      // Nobody plays a headless run without the bot: there would be nothing to record.
      Engine::Log::Error(
          "Quillon: --record needs a played session: add --autoplay, or play in a window (got --record {})",
          options.record);
      return 2;
    }
    code = !options.replay.empty() ? Replay(options) : options.autoplay ? Autoplay(options) : Idle(options);
  } catch (const std::exception& e) {
    Engine::Log::Error("Quillon: {}", e.what());
    if (Engine::ResourceFaults::Any() && Engine::ResourceFaults::First() != e.what())
      Engine::Log::Error("Quillon: {}", Engine::ResourceFaults::First());
    return 2;
  }
  if (!Engine::ResourceFaults::Any()) return code;
  Engine::Log::Error("Quillon: a resource is missing or broken: {}", Engine::ResourceFaults::First());
  return 2;
}

}  // namespace App
