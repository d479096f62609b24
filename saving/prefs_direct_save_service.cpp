/*
 * Passes typed values straight to the preference store under the caller's key, with no bookkeeping
 * beside them. Bools share the integer kind, so a key written by SaveBool holds a plain 1 or 0.
 */
#include "saving/prefs_direct_save_service.h"

namespace Core::Saving {

void PrefsDirectSaveService::SaveInt(std::string_view key, int value) {
  Store().SetInt(key, value);
}
void PrefsDirectSaveService::SaveFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}
void PrefsDirectSaveService::SaveText(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
void PrefsDirectSaveService::SaveBool(std::string_view key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

// The default travels as 1 or 0 too, so a missing key converts back to it; a stored 2 reads as
// true.
bool PrefsDirectSaveService::LoadBool(std::string_view key, bool defaultValue) {
  return Store().GetInt(key, defaultValue ? 1 : 0) != 0;
}

bool PrefsDirectSaveService::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
void PrefsDirectSaveService::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
void PrefsDirectSaveService::DeleteAll() {
  Store().DeleteAll();
}
std::string PrefsDirectSaveService::LoadRaw(std::string_view) {
  return {};
}
void PrefsDirectSaveService::SaveRaw(std::string_view, std::string_view) {}
Main::Saving::KeySequence PrefsDirectSaveService::GetAllKeys() {
  return {};
}

}  // namespace Core::Saving
