#pragma once
// Numbers as text in the process's current culture (its C locale; "C" unless the program changes it).
//
// The raw access of the save system writes and reads numbers in this form. Parsing takes the whole
// text or nothing: an optional sign, digits, the culture's decimal mark and an exponent, or the names
// inf and nan; white space, digit grouping and hexadecimal are not numbers. Formatting writes the
// shortest text that reads back as the same float.

#include <optional>
#include <string>
#include <string_view>

namespace Main::Saving::NumberText {

/// The decimal mark of the current culture ("." in the C locale).
std::string DecimalMark();

/// `value` in decimal.
std::string FormatInt(int value);
/// `value` with `mark` as its decimal mark, shortest form that reads back equal.
std::string FormatFloat(float value, std::string_view mark);
inline std::string FormatFloat(float value) {
  return FormatFloat(value, DecimalMark());
}

/// The 32-bit integer that `text` is, or nothing (also when it is out of range).
std::optional<int> ParseInt(std::string_view text);
/// The float that `text` is, written with `mark` as its decimal mark, or nothing (also out of range).
std::optional<float> ParseFloat(std::string_view text, std::string_view mark);
inline std::optional<float> ParseFloat(std::string_view text) {
  return ParseFloat(text, DecimalMark());
}

}  // namespace Main::Saving::NumberText
