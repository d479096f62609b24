/*
 * Adds the engine's own kinds to the given registry, the shared asset kinds with a factory each
 * and the materials by type alone.
 */
#include "platform/registry/register_platform.h"

#include <memory>

#include "platform/registry/registry.h"
#include "platform/rendering/material.h"
#include "platform/shared/shared_value.h"
#include "platform/shared/signal_event.h"

namespace Engine {

namespace {
template <class T>
std::shared_ptr<Serializable> Make() {
  return std::make_shared<T>();
}
}  // namespace

void RegisterPlatform(Registry& registry) {
  // A second call on the same registry ends here, before any kind is added again.
  if (!registry.Enter("quillon_platform")) return;
  // These names are given by hand because a template instance differs from its name in data:
  // SignalEvent<bool> is "SignalEventBool".
  registry.AddKind("SharedBool", &Make<SharedBool>)
      .AddKind("SharedInt", &Make<SharedInt>)
      .AddKind("SharedFloat", &Make<SharedFloat>)
      .AddKind("SharedVector3", &Make<SharedVector3>)
      .AddKind("SignalEvent", &Make<SignalEvent<>>)
      .AddKind("SignalEventBool", &Make<SignalEvent<bool>>)
      .AddKind("SignalEventFloat", &Make<SignalEvent<float>>)
      .AddKind("SignalEventVector3", &Make<SignalEvent<Vector3>>)
      .AddKind<Material>()
      .AddKind<SkyMaterial>();
}

}  // namespace Engine
