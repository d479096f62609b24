#pragma once
// The engine's log: plain messages, warnings and errors.
//
// Lines go to the console through spdlog and to every attached LogCapture. Use fmt-style formats:
//   Engine::Log::Warning("Save file {0} was damaged", path);

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Message, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Message;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Message(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Message, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
  }

  /// Turns console output off or on (tests keep it on; benchmarks and reports may turn it off).
  static void SetConsoleEnabled(bool enabled);
  /// Lowest level written to the console.
  static void SetConsoleLevel(LogLevel level);
};

/// Records every log line written while it exists. Captures nest; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  /// Lines of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  /// True when some line of `level` contains `fragment`.
  bool Contains(LogLevel level, std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> _lines;
};

}  // namespace Engine
