#pragma once
// SaveSystem: the one facade every persisted value goes through.
//
// It owns no storage and no state: each call reads SaveConfig::Instance().SavingBackend anew (so a
// back end swapped at run time takes effect on the next call) and forwards to it. The back end writes
// into the running world's preference store (Engine::World::Current().Preferences()), which makes the
// writes durable at the end of the frame. Value encodings: see ISavingType; key index: see
// PrefsSavingType.
//   SaveSystem::Save("LevelIndex", 3);
//   int level = SaveSystem::Load("LevelIndex", 0);
//   auto skins = SaveSystem::Load<SkinsManager::SaveData>("Skins");

#include <string>
#include <string_view>

#include "saving/save_config.h"
#include "saving/saving_type.h"

namespace Main::Saving {

class SaveSystem {
 public:
  SaveSystem() = delete;

  /// The configuration singleton, on every access.
  static Main::Saving::SaveConfig& SaveConfig();
  /// The back end in use now. Throws std::logic_error when the configuration holds none.
  static ISavingType& Backend();

  template <class T>
  static void Save(std::string_view key, const T& value) {
    Backend().Save(key, value);
  }
  /// The stored value, or `defaultValue`. Throws SaveParseError when stored text is not JSON for T.
  template <class T>
  static T Load(std::string_view key, T defaultValue = T{}) {
    return Backend().template Load<T>(key, std::move(defaultValue));
  }
  static std::string Load(std::string_view key, const char* defaultValue) {
    return Backend().Load(key, defaultValue);
  }

  /// Whether the store holds `key` (the index is not consulted).
  static bool HasKey(std::string_view key) { return Backend().HasKey(key); }
  static void DeleteKey(std::string_view key) { Backend().DeleteKey(key); }
  /// Clears the whole preference store.
  static void DeleteAll() { Backend().DeleteAll(); }
  /// The registered keys, lazily.
  static KeySequence GetAllKeys() { return Backend().GetAllKeys(); }
  /// The stored value as text, whatever its kind.
  static std::string LoadRaw(std::string_view key) { return Backend().LoadRaw(key); }
  /// Stores `value` as the first of integer, float or text it reads as.
  static void SaveRaw(std::string_view key, std::string_view value) { Backend().SaveRaw(key, value); }
};

}  // namespace Main::Saving
