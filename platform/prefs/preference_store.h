#pragma once
// PreferenceStore: the device's key-value store for progress and settings.
//
// Values are int, float or text. Reading a missing key, or a key stored with another kind, answers the
// caller's default. Writes take effect at once for every reader; Commit makes them durable (the world
// commits at the end of every frame and on shutdown).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class PreferenceKind { Int, Float, Text };

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  /// The kind a key is stored with, if it exists.
  virtual std::optional<PreferenceKind> KindOf(std::string_view key) const = 0;
  /// Every stored key, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  /// Makes every write so far durable. Cheap when nothing changed.
  virtual void Commit() {}
};

}  // namespace Engine
