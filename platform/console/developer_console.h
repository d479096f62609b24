#pragma once
// DeveloperConsole: the in-game text console of development builds, as a component.
//
// It runs the lines typed into it through a command table (ConsoleCommands::Global() unless given
// another), keeps what they printed and every line the game logs (Engine::Log) since it was created,
// completes command names and remembers what was typed. It draws nothing: a front-end shows Lines()
// and feeds it the keyboard while IsOpen() (the desktop window toggles it with the backquote key;
// the headless runner submits scripted lines and prints what they produced).
//
// Current() is the console enabled last. Main thread only.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console_commands.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"

namespace Engine {

/// One line of the console's scroll-back.
struct ConsoleLine {
  enum class Kind { Log, Input, Output };
  Kind kind = Kind::Log;
  /// The log level; a command's failure is an Error, what it returned a Message.
  LogLevel level = LogLevel::Message;
  std::string text;

  friend bool operator==(const ConsoleLine&, const ConsoleLine&) = default;
};

class DeveloperConsole : public Component {
 public:
  /// Lines kept; older ones are dropped.
  static constexpr std::size_t kMaxLines = 2000;
  /// Typed lines remembered.
  static constexpr std::size_t kMaxHistory = 200;

  DeveloperConsole() = default;
  /// A console running `commands` (which must outlive it).
  explicit DeveloperConsole(const ConsoleCommands& commands) : _commands(&commands) {}

  /// The console enabled last, or null when none is enabled.
  static DeveloperConsole* Current();

  /// Runs `line`: it joins the history and the scroll-back ("> line"), then come the lines the game
  /// logged meanwhile, then the returned value (unless the command has just logged that same text
  /// itself) or the failure. Returns the lines the command produced (without the echo). A blank
  /// line does nothing.
  std::vector<ConsoleLine> Submit(std::string_view line);
  /// The result of the last Submit.
  const ConsoleResult& LastResult() const { return _lastResult; }

  /// `input` completed: a single matching command name in full (with a space after it), several
  /// extended to what they share (their names are listed in the scroll-back), none left as it is.
  /// Only the first word completes.
  std::string Complete(std::string_view input);
  /// The line typed before the one shown (Up); null at the oldest.
  std::optional<std::string> HistoryPrevious();
  /// The line typed after the one shown (Down); an empty line past the newest.
  std::optional<std::string> HistoryNext();
  const std::deque<std::string>& History() const { return _history; }

  /// The scroll-back, oldest first, with every line logged up to now.
  const std::deque<ConsoleLine>& Lines();
  /// Empties the scroll-back.
  void Clear();

  /// Whether the front-end shows it and gives it the keyboard.
  bool IsOpen() const { return _isOpen; }
  void SetOpen(bool open) { _isOpen = open; }
  /// Whether it has had its first frame: the scene it belongs to is running.
  bool IsReady() const { return _ready; }

  const ConsoleCommands& Commands() const { return *_commands; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override { _ready = true; }
  /// Takes the frame's log lines, so that they do not pile up while nobody looks.
  void OnAfterFrame() override { TakeLog(); }

 private:
  void TakeLog();
  void Append(ConsoleLine line);

  const ConsoleCommands* _commands = &ConsoleCommands::Global();
  LogCapture _capture;
  std::deque<ConsoleLine> _lines;
  std::deque<std::string> _history;
  std::size_t _historyCursor = 0;  // _history.size(): past the newest
  std::size_t _appended = 0;       // lines ever appended
  ConsoleResult _lastResult;
  bool _isOpen = false;
  bool _ready = false;
};

}  // namespace Engine
