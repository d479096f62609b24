#include "fuzz/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "app/register_program.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/registry/registry.h"

namespace Fuzz {

void RegisterAll() {
  // Lives as long as the process: the registered kinds, templates and scenes are read on every input.
  static Engine::Registry registry;
  static const bool registered = (App::RegisterProgram(registry), true);
  (void)registered;
}

void QuietLog() {
  Engine::Log::SetConsoleEnabled(false);
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: property broken: %s\n", what);
  std::abort();
}

FuzzWorld::FuzzWorld() : _preferences(std::make_shared<Engine::MemoryPreferenceStore>()) {
  Engine::ResetProcessState();
  Engine::WorldOptions options;
  options.seed = 1;
  options.preferences = _preferences;
  _world = std::make_unique<Engine::World>(options);
}

FuzzWorld::~FuzzWorld() {
  _world.reset();
  Engine::ResetProcessState();
}

}  // namespace Fuzz
