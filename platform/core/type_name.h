#pragma once
// The namespace-qualified name of a type, with "." between the parts ("Main.UI.SettingsView"), as the
// event keys and configuration messages write full class names.

#include <string>
#include <string_view>

namespace Engine {

namespace Detail {
template <class T>
constexpr std::string_view RawTypeName() {
  std::string_view s = __PRETTY_FUNCTION__;
  const std::string_view marker = "T = ";
  auto begin = s.find(marker) + marker.size();
  auto end = s.find_first_of(";]", begin);
  return s.substr(begin, end - begin);
}
}  // namespace Detail

/// Full name of T: its namespaces and class name joined by ".".
template <class T>
const std::string& QualifiedTypeName() {
  static const std::string name = [] {
    std::string raw(Detail::RawTypeName<T>());
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
        out += '.';
        ++i;
      } else {
        out += raw[i];
      }
    }
    return out;
  }();
  return name;
}

/// Short name of T: the class name without its namespaces ("SettingsView").
template <class T>
const std::string& ShortTypeName() {
  static const std::string name = [] {
    const std::string& full = QualifiedTypeName<T>();
    // Skip dots inside template arguments: the short name ends at the first '<'.
    auto angle = full.find('<');
    auto dot = full.rfind('.', angle == std::string::npos ? std::string::npos : angle);
    return dot == std::string::npos ? full : full.substr(dot + 1);
  }();
  return name;
}

}  // namespace Engine
