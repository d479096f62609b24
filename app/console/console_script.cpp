/*
 * Feeds queued lines to the developer console, at most one a frame, and prints what each produced.
 * AfterFrame refills the queue through ReadStdin only when it is empty, and its answer tells the
 * runner whether to go on.
 */
#include "app/console/console_script.h"

#include <poll.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/console/developer_console.h"

namespace App {

ConsoleScript::ConsoleScript(std::vector<std::string> lines, bool readStdin, std::FILE* out)
    : _pending(lines.begin(), lines.end()), _out(out), _readingStdin(readStdin) {}

void ConsoleScript::ReadStdin() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  // A timeout of 0 makes poll answer at once; the loop takes what has arrived and leaves when
  // nothing more is there.
  while (_readingStdin && poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    char buffer[4096];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    // End of input or a read error ends the reading for good; a last line without a line end is
    // still queued.
    if (got <= 0) {
      _readingStdin = false;
      if (!_partial.empty()) _pending.push_back(std::exchange(_partial, {}));
      break;
    }
    _partial.append(buffer, static_cast<std::size_t>(got));
    for (auto end = _partial.find('\n'); end != std::string::npos; end = _partial.find('\n')) {
      _pending.push_back(_partial.substr(0, end));
      _partial.erase(0, end + 1);
    }
  }
}

bool ConsoleScript::AfterFrame() {
  if (_pending.empty()) ReadStdin();
  Engine::DeveloperConsole* console = Engine::DeveloperConsole::Current();
  // Until the console is ready, lines stay queued.
  if (console == nullptr || !console->IsReady()) return !Done();
  _started = true;
  if (_pending.empty()) return !Done();
  const std::string line = std::move(_pending.front());
  _pending.pop_front();
  const std::vector<Engine::ConsoleLine> produced = console->Submit(line);
  // A blank line is submitted too, but prints nothing and cannot count as failed.
  if (!line.empty() && line.find_first_not_of(" \t\r") != std::string::npos) {
    fmt::print(_out, "> {}\n", line);
    for (const Engine::ConsoleLine& l : produced) {
      const char* mark = l.level == Engine::LogLevel::Error     ? "error: "
                         : l.level == Engine::LogLevel::Warning ? "warning: "
                                                                : "";
      fmt::print(_out, "{}{}\n", mark, l.text);
    }
    std::fflush(_out);
    if (!console->LastResult().ok) _failed = true;
  }
  return !Done();
}

}  // namespace App
