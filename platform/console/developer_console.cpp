/*
 * Keeps the console's scroll-back and input history, and runs submitted lines through the command
 * table. Captured log lines enter the scroll-back only when TakeLog is called, so the methods that
 * read, clear or extend it call TakeLog first to keep everything in order. Submit records the
 * line, echoes it, runs it and returns what it produced.
 */
#include "platform/console/developer_console.h"

#include <algorithm>

#include "platform/core/process_state.h"

namespace Engine {

namespace {

struct CurrentSlot {
  DeveloperConsole* console = nullptr;
};

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

/// The longest start that every name shares.
std::string SharedStart(const std::vector<std::string>& names) {
  // Needs at least one name, since front() of an empty vector is undefined. "main.levels" and
  // "main.lives" share "main.l".
  std::string shared = names.front();
  for (const std::string& name : names) {
    std::size_t n = 0;
    while (n < shared.size() && n < name.size() && shared[n] == name[n]) ++n;
    shared.resize(n);
  }
  return shared;
}

}  // namespace

DeveloperConsole* DeveloperConsole::Current() {
  return ProcessState<CurrentSlot>().console;
}

void DeveloperConsole::OnEnabled() {
  ProcessState<CurrentSlot>().console = this;
}

void DeveloperConsole::OnDisabled() {
  auto& slot = ProcessState<CurrentSlot>();
  // If another console was enabled later, the slot belongs to that one and is left alone.
  if (slot.console == this) slot.console = nullptr;
}

void DeveloperConsole::Append(ConsoleLine line) {
  _lines.push_back(std::move(line));
  // Counts every line ever appended, unlike the size of _lines, which stops growing at kMaxLines.
  ++_appended;
  while (_lines.size() > kMaxLines) _lines.pop_front();
}

void DeveloperConsole::TakeLog() {
  if (_capture.Lines().empty()) return;
  for (const LogLine& line : _capture.Lines()) Append({ConsoleLine::Kind::Log, line.level, line.text});
  _capture.Clear();
}

const std::deque<ConsoleLine>& DeveloperConsole::Lines() {
  TakeLog();
  return _lines;
}

void DeveloperConsole::Clear() {
  // Pending log lines are taken first so that they are cleared too instead of showing up on the
  // next read.
  TakeLog();
  _lines.clear();
}

std::vector<ConsoleLine> DeveloperConsole::Submit(std::string_view line) {
  if (IsBlank(line)) return {};
  TakeLog();
  const std::string text(line);
  // Submitting the same line twice in a row stores it once.
  if (_history.empty() || _history.back() != text) _history.push_back(text);
  while (_history.size() > kMaxHistory) _history.pop_front();
  // One past the newest entry, so the next HistoryPrevious returns the line just submitted.
  _historyCursor = _history.size();
  Append({ConsoleLine::Kind::Input, LogLevel::Message, "> " + text});
  // Taken after the echo, which is therefore not part of the returned lines.
  const std::size_t before = _appended;

  _lastResult = _commands->Run(text);
  // Puts what the command logged above its result or error.
  TakeLog();
  if (!_lastResult.ok)
    Append({ConsoleLine::Kind::Output, LogLevel::Error, _lastResult.error});
  else if (_lastResult.value && !(_appended > before && _lines.back().text == *_lastResult.value))
    Append({ConsoleLine::Kind::Output, LogLevel::Message, *_lastResult.value});

  // What the command produced is last (the scroll-back may have dropped its oldest lines meanwhile).
  const std::size_t produced = std::min(_appended - before, _lines.size());
  return {_lines.end() - static_cast<std::ptrdiff_t>(produced), _lines.end()};
}

std::string DeveloperConsole::Complete(std::string_view input) {
  const std::size_t start = input.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::string(input);
  const std::string_view word = input.substr(start);
  if (word.find_first_of(" \t") != std::string_view::npos) return std::string(input);  // past the name
  const std::vector<std::string> names = _commands->Complete(word);
  if (names.empty()) return std::string(input);
  // The trailing space leaves the input ready for the first argument.
  if (names.size() == 1) return names.front() + " ";
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : "  ") + name;
  TakeLog();
  Append({ConsoleLine::Kind::Output, LogLevel::Message, listed});
  // Every name starts with the typed word, so the result is never shorter than that word.
  return SharedStart(names);
}

std::optional<std::string> DeveloperConsole::HistoryPrevious() {
  if (_historyCursor == 0) return std::nullopt;
  return _history[--_historyCursor];
}

std::optional<std::string> DeveloperConsole::HistoryNext() {
  if (_historyCursor >= _history.size()) return std::nullopt;
  ++_historyCursor;
  // Stepping past the newest entry gives an empty input line once; a further call returns nullopt.
  return _historyCursor == _history.size() ? std::string() : _history[_historyCursor];
}

}  // namespace Engine
