#pragma once
// Placeholders: editor-set texts such as "{0}/{1}" filled without a format parser, so a text that is
// not a valid format still shows (a brace it does not know stays as written).

#include <initializer_list>
#include <string>

namespace Main::UI {

/// `format` with every "{i}" replaced by the i-th of `values` in decimal.
inline std::string FillPlaceholders(std::string format, std::initializer_list<long long> values) {
  int index = 0;
  for (long long value : values) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    const std::string text = std::to_string(value);
    for (auto at = format.find(mark); at != std::string::npos; at = format.find(mark, at + text.size()))
      format.replace(at, mark.size(), text);
  }
  return format;
}

}  // namespace Main::UI
