#include "app/headless_runner.h"

#include <fmt/format.h>

#include <chrono>

#include "content/scenes/game_scenes.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace App {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The game on its real loop, played by the bot.
int Autoplay(const RunOptions& options) { return Content::LoopAutoplay::RunGame(GameRunOptionsOf(options)); }

/// The game booted with nobody playing, for --frames frames: a smoke run of the loop.
int Idle(const RunOptions& options) {
  Engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.preferences = OpenPreferences(options);
  worldOptions.wallClock = WallClockOf(options);
  Engine::World world(worldOptions);
  const bool jsonl = options.report == "jsonl";
  auto start = std::chrono::steady_clock::now();
  Content::Scenes::RegisterGameScenes();
  world.scenes().StartUp(std::string(Content::Scenes::kBootScene));
  for (int i = 0; i < options.frames; ++i) world.Step(kFrame);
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
  world.Shutdown();
  return 0;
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
