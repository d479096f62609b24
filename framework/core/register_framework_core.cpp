/*
 * Adds the saving module's registrations, then five event-asset kinds, to the given registry. When
 * Enter refuses the name, the call returns before either step and adds nothing.
 */
#include "framework/core/register_framework_core.h"

#include "framework/events/game_event.h"
#include "platform/registry/registry.h"
#include "saving/register_saving.h"

namespace Main {

void RegisterFrameworkCore(Engine::Registry& registry) {
  if (!registry.Enter("quillon_framework_core")) return;
  Saving::RegisterSaving(registry);
  using namespace Tessel::GameEvents;
  registry.AddKind<BoolEvent>()
      .AddKind<IntEvent>()
      .AddKind<VoidEvent>()
      .AddKind<FloatVariable>()
      .AddKind<IntVariable>();
}

}  // namespace Main
