#pragma once
// Helpers for naming tracked variables after the members they track.

#include <string>
#include <string_view>

#include "platform/core/type_name.h"

namespace Main::Meta::Analytics {

/// Marks a member as tracked under `CustomName`. A label for readers of the code; the tracker never
/// reads it.
struct TrackableAttribute {
  explicit TrackableAttribute(std::string customName) : CustomName(std::move(customName)) {}
  std::string CustomName;
};

class AnalyticsExtensions {
 public:
  AnalyticsExtensions() = delete;

  /// The full name of T (namespaces and class, dot-separated), a dot, and `nameOfVariable`:
  /// "Main.Meta.Analytics.Example.TrackMaxScoreExample.Score". `variable` plays no part.
  template <class T, class V>
  static std::string GetMemberKey(const V& variable, std::string_view nameOfVariable) {
    (void)variable;
    return GetMemberKey<T>(nameOfVariable);
  }
  template <class T>
  static std::string GetMemberKey(std::string_view nameOfVariable) {
    return Engine::QualifiedTypeName<T>() + "." + std::string(nameOfVariable);
  }
};

}  // namespace Main::Meta::Analytics
