/*
 * Implements the preference interface over a single sorted map, so a write is visible to the next
 * read and everything is lost with the object. Commit is inherited and does nothing.
 */
#pragma once
// MemoryPreferenceStore: a preference store that lives in memory only (tests, and a fallback).

#include <map>
#include <variant>

#include "platform/prefs/preference_store.h"

namespace Engine {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
  // Assigning replaces any earlier value along with its kind, so a key that held text reads as an
  // int afterwards.
  void SetInt(std::string_view key, int value) override { _values[std::string(key)] = value; }
  void SetFloat(std::string_view key, float value) override { _values[std::string(key)] = value; }
  void SetString(std::string_view key, std::string_view value) override {
    _values[std::string(key)] = std::string(value);
  }
  bool HasKey(std::string_view key) const override { return _values.contains(key); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { _values.clear(); }
  std::optional<PreferenceKind> KindOf(std::string_view key) const override;
  std::vector<std::string> Keys() const override;

 private:
  // std::less<> lets lookups take a string_view without building a std::string; the setters still
  // build one.
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> _values;
};

}  // namespace Engine
