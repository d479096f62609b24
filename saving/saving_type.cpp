/*
 * Holds the non-template half of loading: it finds the running world's store, fetches stored text
 * and turns parser failures into SaveParseError. The Load and ParseStored templates in the header
 * call into it.
 */
#include "saving/saving_type.h"

#include <fmt/format.h>

#include "platform/scene/world.h"

namespace Main::Saving {

namespace Detail {
void ThrowParseError(std::string_view key, const std::string& typeName, std::string_view reason) {
  throw SaveParseError(
      std::string(key),
      fmt::format("SaveSystem.Load: the value saved under \"{}\" is not a {} ({})", key, typeName, reason));
}

Engine::Json ParseStoredText(std::string_view key, const std::string& typeName, std::string_view text) {
  // Rethrown with the key: the parser only knows the text, not which entry it came from.
  try {
    return Engine::ParseJson(text, "saved value");
  } catch (const Engine::JsonError& e) {
    ThrowParseError(key, typeName, e.what());
  }
}
}  // namespace Detail

Engine::PreferenceStore& ISavingType::Store() {
  return Engine::World::Current().Preferences();
}

std::optional<std::string> ISavingType::LoadStoredText(std::string_view key) {
  Engine::PreferenceStore& store = Store();
  // A missing key has no kind, which also compares unequal to Text, so one test covers both cases.
  if (store.KindOf(key) != Engine::PreferenceKind::Text) return std::nullopt;
  return store.GetString(key);
}

bool ISavingType::LoadBool(std::string_view key, bool defaultValue) {
  const auto text = LoadStoredText(key);
  // Text such as "true" goes on to the JSON parser; malformed text throws rather than answering
  // the default.
  if (!text || text->empty()) return defaultValue;
  return Detail::ParseStored<bool>(key, *text);
}

}  // namespace Main::Saving
