#pragma once
// PrefsDirectSaveService: a saving back end that writes nothing but the values. It stores them as
// PrefsSavingType does, adds a bool kind (integer 1 or 0), and keeps no index: GetAllKeys yields
// nothing, LoadRaw answers the empty text and SaveRaw does nothing.

#include "saving/saving_type.h"

namespace Core::Saving {

class PrefsDirectSaveService : public Main::Saving::ISavingType {
 public:
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::string LoadRaw(std::string_view key) override;
  void SaveRaw(std::string_view key, std::string_view value) override;
  Main::Saving::KeySequence GetAllKeys() override;

 protected:
  void SaveInt(std::string_view key, int value) override;
  void SaveFloat(std::string_view key, float value) override;
  void SaveText(std::string_view key, std::string_view value) override;
  /// Stores integer 1 (true) or 0 (false).
  void SaveBool(std::string_view key, bool value) override;
  /// The stored integer is not 0; a missing key answers `defaultValue`.
  bool LoadBool(std::string_view key, bool defaultValue) override;

  QUILLON_SERIALIZABLE_NO_FIELDS(PrefsDirectSaveService, ISavingType)
};

}  // namespace Core::Saving
