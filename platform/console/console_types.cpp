/*
 * Holds the process-wide table of parsers and formatters, keyed by type, and the strict readers
 * for the built-in types. The templates in the header use Find to register and TryFind to look up,
 * while the Parse functions report bad text through Refuse, which always throws.
 */
#include "platform/console/console_types.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Engine {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

[[noreturn]] void Refuse(std::string_view expected, std::string_view text) {
  throw ConsoleArgumentError(fmt::format("expected {} (got \"{}\")", expected, text));
}

}  // namespace

std::map<std::type_index, ConsoleTypes::Entry>& ConsoleTypes::Table() {
  static std::map<std::type_index, Entry> table;
  return table;
}

ConsoleTypes::Entry& ConsoleTypes::Find(std::type_index type) {
  // Creates an empty entry for a type seen for the first time, so a parser and a formatter can be
  // registered in either order.
  return Table()[type];
}

const ConsoleTypes::Entry* ConsoleTypes::TryFind(std::type_index type) {
  auto it = Table().find(type);
  return it == Table().end() ? nullptr : &it->second;
}

bool ConsoleTypes::ParseBool(std::string_view text) {
  const std::string lower = Lower(text);
  if (lower == "true" || lower == "1") return true;
  if (lower == "false" || lower == "0") return false;
  Refuse("true or false", text);
}

long long ConsoleTypes::ParseInteger(std::string_view text, long long min, long long max) {
  std::string_view digits = text;
  // std::from_chars does not accept a leading plus sign, so it is removed here.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing text such as "12x". On overflow from_chars still consumes all
  // the digits, so a huge number passes on to the range message below.
  if (digits.empty() || error == std::errc::invalid_argument || end != digits.data() + digits.size())
    Refuse("a whole number", text);
  if (error == std::errc::result_out_of_range || value < min || value > max)
    Refuse(fmt::format("a whole number from {} to {}", min, max), text);
  return value;
}

double ConsoleTypes::ParseFloat(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars also reads "inf" and "nan", which the finite check turns away.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value))
    Refuse("a number", text);
  return value;
}

}  // namespace Engine
