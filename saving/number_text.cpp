/*
 * Converts numbers to and from text with the standard to_chars and from_chars, which ignore the
 * locale and know only the point. The culture's decimal mark is therefore swapped in after
 * formatting and swapped out before parsing. Both parsers strip a leading plus and reject text
 * that is not consumed to its end.
 */
#include "saving/number_text.h"

#include <charconv>
#include <clocale>
#include <system_error>

namespace Main::Saving::NumberText {

namespace {
/// `text` without one leading '+', which from_chars does not take; nothing when a sign follows it.
std::optional<std::string_view> WithoutPlus(std::string_view text) {
  if (text.empty() || text.front() != '+') return text;
  text.remove_prefix(1);
  // Without this check "+-5" would lose its plus and parse as -5.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  return text;
}
}  // namespace

std::string DecimalMark() {
  const std::lconv* conventions = std::localeconv();
  const char* mark = conventions != nullptr ? conventions->decimal_point : nullptr;
  return mark != nullptr && mark[0] != '\0' ? mark : ".";
}

std::string FormatInt(int value) {
  return std::to_string(value);
}

std::string FormatFloat(float value, std::string_view mark) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (mark != ".")
    if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, mark);
  return text;
}

std::optional<int> ParseInt(std::string_view text) {
  auto digits = WithoutPlus(text);
  if (!digits || digits->empty()) return std::nullopt;
  int value = 0;
  const auto result = std::from_chars(digits->data(), digits->data() + digits->size(), value);
  // Parsing stops at the first character that does not fit, so "12a" gives 12 with the end pointer
  // short of the text's end, and is refused.
  if (result.ec != std::errc() || result.ptr != digits->data() + digits->size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text, std::string_view mark) {
  auto number = WithoutPlus(text);
  if (!number || number->empty() || mark.empty()) return std::nullopt;
  // from_chars reads the point only: the culture's mark is turned into one, and a point that is not
  // the mark makes the text no number.
  std::string plain;
  plain.reserve(number->size());
  bool marked = false;
  for (std::size_t i = 0; i < number->size();) {
    // Only the first mark is converted. With mark ",", "1,5" becomes "1.5", while "1,5,2" becomes
    // "1.5,2", which the end check refuses; "1.5" is refused at its point.
    if (!marked && number->substr(i).starts_with(mark)) {
      plain.push_back('.');
      marked = true;
      i += mark.size();
    } else if ((*number)[i] == '.') {
      return std::nullopt;
    } else {
      plain.push_back((*number)[i++]);
    }
  }
  float value = 0.0f;
  const auto result =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
  return value;
}

}  // namespace Main::Saving::NumberText
