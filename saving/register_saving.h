#pragma once
// The save system's kinds: the back ends "PrefsSavingType" and "PrefsDirectSaveService", and the
// configuration class SaveConfig.

#include "platform/registry/registry.h"

namespace Main::Saving {

/// Registers the save system and the engine beneath it.
void RegisterSaving(Engine::Registry& registry);

}  // namespace Main::Saving
