#include "fuzz/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace Fuzz {

void RegisterAll() {
  // Every folder registers its kinds, configurations, templates and scenes from static initialisers
  // of the object files the targets link; explicit Register calls go here when the folders have them.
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
