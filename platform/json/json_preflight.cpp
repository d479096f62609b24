/*
 * Scans JSON text by hand with a stack of the arrays and objects open at the current byte, and
 * uses that stack both to refuse text and to name places in it. Walk does the scanning: Check runs
 * it over the whole text with faults enabled, while PathAt runs it silently up to an offset and
 * renders the stack that is left. A fault message joins that rendered path with the line and
 * column from Position. Grammar is not enforced, so stray closers and unterminated strings pass
 * through without an error.
 */
#include "platform/json/json_preflight.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/json/json.h"

namespace Engine {

namespace {

/// The longest key a path in a message shows.
constexpr std::size_t kMaxKeyShown = 64;

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/// Whether a number that a double cannot hold is too large (rather than too small, which reads as 0).
/// Its decimal exponent is estimated from the digits before the point and the exponent part.
bool TooLarge(std::string_view number) {
  // Only meaningful once from_chars has reported out of range, because the answer is just the sign
  // of the estimated exponent. 1e400 gives 0 + 400 and is too large; 1e-400 gives 0 - 400 and is
  // not.
  std::size_t i = number.empty() || number[0] != '-' ? 0 : 1;
  // Starts at -1 so that the first significant digit brings it to 0: "123" ends at 2, the power of
  // ten of its leading digit. Leading zeros do not count.
  long long magnitude = -1;
  bool seenDigit = false;
  for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
    if (number[i] != '0') seenDigit = true;
    if (seenDigit) ++magnitude;
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
      if (!seenDigit) {
        --magnitude;
        if (number[i] != '0') seenDigit = true;
      }
  }
  long long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    // The cap keeps a very long run of exponent digits from overflowing the integer.
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
      exponent = std::min<long long>(exponent * 10 + (number[i] - '0'), 1'000'000);
    if (negative) exponent = -exponent;
  }
  return seenDigit && magnitude + exponent > 0;
}

}  // namespace

void JsonPreflight::Check(std::string_view text, std::string_view source) {
  JsonPreflight(text).Walk(text.size(), true, source);
}

// A string or number that starts before the offset is read to its end, so an offset inside a key
// already yields that key. In {"a":[1,2]} offset 8 is the 2, and the stack then reads a[1].
std::string JsonPreflight::PathAt(std::string_view text, std::size_t offset) {
  JsonPreflight walk(text);
  walk.Walk(std::min(offset, text.size()), false, {});
  return walk.Path();
}

std::string JsonPreflight::Position(std::string_view text, std::string_view source, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
  // The index of the newline before the offset, which makes offset - lineStart a column counted
  // from 1 in bytes. In "ab\ncd" offset 4 gives 4 - 2 = 2. Offset 0 is handled apart because
  // offset - 1 would wrap around.
  const std::size_t lineStart = offset == 0 ? 0 : text.rfind('\n', offset - 1);
  const std::size_t column =
      lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
  return fmt::format("{}:{}:{}", source, line, column);
}

std::size_t JsonPreflight::SkipString(std::size_t at) const {
  // `at` is the opening quote; answers the closing one (npos when the text ends first).
  for (std::size_t i = at + 1; i < _text.size(); ++i) {
    if (_text[i] == '\\')
      ++i;
    else if (_text[i] == '"')
      return i;
  }
  return std::string_view::npos;
}

std::size_t JsonPreflight::SkipNumber(std::size_t at) const {
  std::size_t i = at;
  while (i < _text.size() && IsNumberChar(_text[i])) ++i;
  return i;
}

std::string JsonPreflight::Path() const {
  std::string path;
  for (const Level& level : _levels) {
    // An object without a current key adds nothing, so between members the path names the object
    // itself.
    if (!level.object) {
      path += fmt::format("[{}]", level.index);
    } else if (!level.key.empty()) {
      if (!path.empty()) path += '.';
      path += level.key;
    }
  }
  return path;
}

// Needs `stop` to be at most the text size, since bytes below it are read unchecked; both callers
// ensure that.
void JsonPreflight::Walk(std::size_t stop, bool check, std::string_view source) {
  auto fail = [&](std::size_t at, const std::string& what) {
    const std::string path = Path();
    throw JsonError("", fmt::format("Json.Parse: {}{} (in {})", path.empty() ? "" : "at '" + path + "': ",
                                    what, Position(_text, source, at)));
  };
  std::size_t i = 0;
  while (i < stop) {
    const char c = _text[i];
    switch (c) {
      case '"': {
        const std::size_t close = SkipString(i);
        const std::size_t end = close == std::string_view::npos ? _text.size() : close + 1;
        // Only a string in key position names a member; string values and array elements are just
        // skipped, so brackets and commas inside them never touch the stack.
        if (!_levels.empty() && _levels.back().object && _levels.back().expectKey) {
          // The key as written, escapes and all, cut short for a message: enough to find the member.
          const std::size_t length = (close == std::string_view::npos ? _text.size() : close) - (i + 1);
          _levels.back().key.assign(_text.substr(i + 1, std::min<std::size_t>(length, kMaxKeyShown)));
          _levels.back().expectKey = false;
        }
        i = end;
        continue;
      }
      case '{':
      case '[':
        // Tested before the push, so the 65th opener fails and the path in the message is that of
        // its parent.
        if (check && static_cast<int>(_levels.size()) >= kMaxDepth)
          fail(i, fmt::format("nested deeper than {} levels of arrays and objects", kMaxDepth));
        _levels.push_back(Level{c == '{', c == '{', 0, {}});
        break;
      case '}':
      case ']':
        // Either closer pops whatever is open, and a surplus one is ignored.
        if (!_levels.empty()) _levels.pop_back();
        break;
      case ',':
        if (!_levels.empty()) {
          Level& level = _levels.back();
          if (level.object) {
            level.expectKey = true;
            level.key.clear();
          } else {
            ++level.index;
          }
        }
        break;
      case ':':
        if (!_levels.empty()) _levels.back().expectKey = false;
        break;
      default:
        if (c == '-' || (c >= '0' && c <= '9')) {
          const std::size_t end = SkipNumber(i);
          if (check) {
            const std::string_view number = _text.substr(i, end - i);
            double value = 0.0;
            // Parses the bytes in place, with no terminator needed. Only the error code matters,
            // and a number too small for a double is let through.
            const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
            if (result.ec == std::errc::result_out_of_range && TooLarge(number))
              fail(i, fmt::format("the number is too large (got {})",
                                  number.size() > 40 ? std::string(number.substr(0, 40)) + "..."
                                                     : std::string(number)));
          }
          i = end;
          continue;
        }
        break;
    }
    ++i;
  }
}

}  // namespace Engine
