#include "saving/game_preferences.h"

#include "platform/core/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/preference_files.h"

namespace Main::Saving {

std::shared_ptr<Engine::PreferenceStore> OpenGamePreferences(std::optional<std::filesystem::path> dataDir) {
  // The game must start even when its data folder is out of reach; it then says so and keeps nothing.
  try {
    return Engine::OpenPreferenceFile(Engine::PreferenceFileLocation(dataDir, "quillon"));
  } catch (const Engine::PreferenceStoreError& e) {
    Engine::Log::Error("{}; progress and settings will not be kept this session", e.what());
    return std::make_shared<Engine::MemoryPreferenceStore>();
  }
}

}  // namespace Main::Saving
