#include "app/headless_runner.h"

#include <fmt/format.h>

#include <chrono>

#include "content/scenes/game_scenes.h"
#include "framework/boot/main_loader.h"
#include "saving/save_system.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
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
    const bool consent = Main::Saving::SaveSystem::Load<int>(Main::Boot::MainLoader::LicenseAcceptKey, 0) != 0;
    Engine::Log::Error("Quillon: the console commands did not run: {}",
                       consent ? "the game has no developer console (ConsoleConfig turns it off)"
                               : "the game scene did not load, the consent popup waits (add --accept-terms)");
    return consent ? 2 : Content::LoopAutoplay::kExitConsentRequired;
  }
  return script->Failed() ? 2 : code;
}
#endif

/// The game on its real loop, played by the bot.
int Autoplay(const RunOptions& options) {
  Content::LoopAutoplay::GameRunOptions run = GameRunOptionsOf(options);
#ifdef QUILLON_DEV_BUILD
  // The commands are typed while the bot plays, from the first frame the console is ready.
  std::unique_ptr<ConsoleScript> script = ScriptOf(options);
  if (script) {
    run.afterFrame = [&script](Engine::World&) {
      script->AfterFrame();
      return true;
    };
  }
  const int code = Content::LoopAutoplay::RunGame(run);
  return script && script->Failed() ? 2 : code;
#else
  return Content::LoopAutoplay::RunGame(run);
#endif
}

/// The game booted with nobody playing, for --frames frames: a smoke run of the loop.
int Idle(const RunOptions& options) {
  Engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.preferences = OpenPreferences(options);
  Engine::World world(worldOptions);
  // --accept-terms stores the consent as the consent popup would.
  if (options.acceptTerms) Main::Saving::SaveSystem::Save<int>(Main::Boot::MainLoader::LicenseAcceptKey, 1);
  const bool jsonl = options.report == "jsonl";
  auto start = std::chrono::steady_clock::now();
  Content::Scenes::RegisterGameScenes();
  world.scenes().StartUp(std::string(Content::Scenes::kBootScene));
#ifdef QUILLON_DEV_BUILD
  // The run lasts its frames, and longer while lines read already wait to be typed.
  std::unique_ptr<ConsoleScript> script = ScriptOf(options);
  for (int i = 0; i < options.frames || (script && script->Started() && script->HasPending()); ++i) {
    world.Step(kFrame);
    if (script) script->AfterFrame();
  }
#else
  for (int i = 0; i < options.frames; ++i) world.Step(kFrame);
#endif
  auto wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const std::string scene = world.ActiveScene().Name();
  if (jsonl) {
    fmt::print("{{\"event\": \"idle_end\", \"frames\": {}, \"scene\": \"{}\", \"sim_seconds\": {:.3f}, \"wall_ms\": {:.1f}}}\n",
               options.frames, scene, world.time().Now(), wallMs);
  } else {
    fmt::print("Ran the game for {} frames ({:.1f} simulated seconds, {:.1f} ms) with nobody playing; now in scene \"{}\".\n"
               "Add --autoplay to let the bot play.\n",
               options.frames, world.time().Now(), wallMs, scene);
  }
#ifdef QUILLON_DEV_BUILD
  const int code = ScriptCode(script.get(), 0);
#else
  const int code = 0;
#endif
  world.Shutdown();
  return code;
}

}  // namespace

int RunHeadless(const RunOptions& options) {
  if (!options.resources.empty()) Engine::Resources::SetRoot(options.resources);
  // Errors the engine does not catch itself (a missing or broken resource, an unknown scene) end
  // the run with their message and exit code 2, not an abort.
  try {
    return options.autoplay ? Autoplay(options) : Idle(options);
  } catch (const std::exception& e) {
    Engine::Log::Error("Quillon: {}", e.what());
    return 2;
  }
}

}  // namespace App
