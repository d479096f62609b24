#include "app/headless_runner.h"

#include <fmt/format.h>

#include <chrono>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace App {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Turns its object slowly: the placeholder scene's only behaviour.
class Spinner : public Engine::Component {
 protected:
  void OnFrame() override { transform().Rotate({0.0f, 90.0f * world().time().DeltaTime(), 0.0f}); }
};

void RegisterPlaceholderScene() {
  Engine::SceneRegistry::Register("Placeholder", [](Engine::World& world) {
    world.CreateObject("Placeholder").AddComponent<Spinner>();
  });
}

}  // namespace

int RunHeadless(const RunOptions& options) {
  RegisterPlaceholderScene();
  Engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  Engine::World world(worldOptions);

  const bool jsonl = options.report == "jsonl";
  if (!jsonl)
    fmt::print("Quillon: the game itself is not built yet; running the placeholder scene headless for {} frames.\n",
               options.frames);
  auto start = std::chrono::steady_clock::now();
  world.scenes().StartUp("Placeholder");
  for (int i = 0; i < options.frames; ++i) world.Step(kFrame);
  auto wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (jsonl) {
    fmt::print("{{\"event\": \"placeholder\", \"frames\": {}, \"sim_seconds\": {:.3f}, \"wall_ms\": {:.1f}}}\n",
               options.frames, world.time().Now(), wallMs);
  } else {
    fmt::print("Ran {} frames ({:.1f} simulated seconds) in {:.1f} ms.\n", options.frames, world.time().Now(), wallMs);
  }
  return 0;
}

}  // namespace App
