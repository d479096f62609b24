/*
 * Adds both saving back ends and the SaveConfig configuration to a registry, once the platform's
 * own kinds are registered.
 */
#include "saving/register_saving.h"

#include "framework/config/object_config.h"
#include "platform/registry/register_platform.h"
#include "saving/prefs_direct_save_service.h"
#include "saving/prefs_saving_type.h"
#include "saving/save_config.h"

namespace Main::Saving {

void RegisterSaving(Engine::Registry& registry) {
  // If Enter answers false, the registry is left without further additions.
  if (!registry.Enter("quillon_saving")) return;
  Engine::RegisterPlatform(registry);
  registry.AddKind<PrefsSavingType>().AddKind<Core::Saving::PrefsDirectSaveService>();
  Configuration::AddConfig<SaveConfig>(registry);
}

}  // namespace Main::Saving
