#pragma once
// SaveConfig: the configuration asset that chooses the save system's back end.
//
// Loaded from "Configs/SaveConfig"; the asset stores the back end with its concrete kind:
//   {"$type": "SaveConfig", "SavingBackend": {"$type": "PrefsSavingType"}}

#include <memory>

#include "framework/config/object_config.h"
#include "saving/prefs_saving_type.h"

namespace Main::Saving {

class SaveConfig : public Configuration::ObjectConfig<SaveConfig> {
 public:
  SaveConfig() = default;
  ~SaveConfig() override;

  /// The back end SaveSystem forwards to; a new PrefsSavingType unless the asset selects another.
  std::shared_ptr<ISavingType> SavingBackend = std::make_shared<PrefsSavingType>();

  QUILLON_CONFIG(SaveConfig, SavingBackend)
};

}  // namespace Main::Saving
