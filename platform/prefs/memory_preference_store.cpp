/*
 * Answers reads from one in-memory map whose variant remembers the kind each value was written
 * with. The getters return the default both for a missing key and for another kind, without
 * converting between int and float.
 */
#include "platform/prefs/memory_preference_store.h"

namespace Engine {

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  // Erasing by iterator reuses the lookup, and a missing key is quietly ignored.
  if (it != _values.end()) _values.erase(it);
}

std::optional<PreferenceKind> MemoryPreferenceStore::KindOf(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  // The cast relies on the variant listing its types in the order of PreferenceKind: int, float,
  // text.
  return static_cast<PreferenceKind>(it->second.index());
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  // The map iterates in key order, which gives the sorted result the interface promises.
  for (const auto& [k, v] : _values) keys.push_back(k);
  return keys;
}

}  // namespace Engine
