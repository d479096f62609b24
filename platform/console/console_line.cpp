/*
 * Splits a console line in one left-to-right pass, where the first character of each word decides
 * whether it is read as bare or quoted.
 */
#include "platform/console/console_line.h"

#include "platform/console/console_types.h"

namespace Engine {

std::vector<std::string> SplitConsoleLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  // Reads line[i] unchecked, so callers must first make sure that i is inside the line.
  auto space = [&] { return line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n'; };
  while (i < line.size()) {
    if (space()) {
      ++i;
      continue;
    }
    std::string word;
    // A quote counts only at the start of a word: a"b stays one word, quote included.
    if (line[i] != '"') {
      while (i < line.size() && !space()) word += line[i++];
      words.push_back(std::move(word));
      continue;
    }
    const std::size_t open = i++;
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      // A backslash before any other character is kept as it is.
      if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
        word += line[i++];
        continue;
      }
      word += c;
    }
    if (!closed)
      throw ConsoleArgumentError(
          fmt::format("the quote at column {} is not closed (got {})", open + 1, line.substr(open)));
    // Pushed even when empty, so "" passes an empty argument.
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace Engine
