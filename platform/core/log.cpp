/*
 * Hands each line first to the attached captures and then, if the console settings let it through,
 * to a stderr logger. Captures register their own address in one shared state when built and take
 * it out when destroyed, so a line reaches just those alive when it is written. That state has no
 * lock, so logging and creating captures belong on one thread.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine {

namespace {

struct LogState {
  std::vector<LogCapture*> captures;
  bool consoleEnabled = true;
  LogLevel consoleLevel = LogLevel::Message;
};

LogState& State() {
  // Built on first use, so a capture or log call made during another file's static initialisation
  // finds it ready.
  static LogState state;
  return state;
}

spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("quillon");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = State();
  for (LogCapture* capture : state.captures) capture->_lines.push_back({level, std::string(text)});
  // Captures were served above, so silencing the console hides nothing from them. The comparison
  // relies on LogLevel running from mild to severe: with Warning set, a Message is captured but
  // not printed.
  if (!state.consoleEnabled || level < state.consoleLevel) return;
  switch (level) {
    case LogLevel::Message:
      Console().info("{}", text);
      break;
    case LogLevel::Warning:
      Console().warn("{}", text);
      break;
    case LogLevel::Error:
      Console().error("{}", text);
      break;
  }
}

void Log::SetConsoleEnabled(bool enabled) {
  State().consoleEnabled = enabled;
}
void Log::SetConsoleLevel(LogLevel level) {
  State().consoleLevel = level;
}

LogCapture::LogCapture() {
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& line : _lines)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

}  // namespace Engine
