/*
 * Looks up the configured back end afresh on each call, refusing a null one.
 */
#include "saving/save_system.h"

#include <stdexcept>

namespace Main::Saving {

Main::Saving::SaveConfig& SaveSystem::SaveConfig() {
  return Main::Saving::SaveConfig::Instance();
}

ISavingType& SaveSystem::Backend() {
  // The raw pointer shares no ownership, so callers must not keep the reference across a back end
  // swap.
  ISavingType* backend = SaveConfig().SavingBackend.get();
  if (backend == nullptr) throw std::logic_error("SaveSystem.Backend: SaveConfig.SavingBackend is not set");
  return *backend;
}

}  // namespace Main::Saving
