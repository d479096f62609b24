/*
 * Submits lines to a console component and checks its scroll-back, completion and history. Log
 * messages, echoed input and results share one list of lines in the order they happen, whether a
 * message comes from a command or from elsewhere. Submit returns just the part of that list its
 * command produced, without the echo. The fixture fills the command set first and then creates the
 * component with it.
 */
#include "platform/console/developer_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::ConsoleLine;
using Engine::DeveloperConsole;
using Engine::LogLevel;
using Kind = Engine::ConsoleLine::Kind;

class DeveloperConsoleTest : public Testing::EngineTest {
 protected:
  DeveloperConsoleTest() {
    commands.Add("say", "logs a line", [](std::string text) { Engine::Log::Message("said {}", text); });
    commands.Add("warn", "logs a warning and returns", [] {
      Engine::Log::Warning("careful");
      return 42;
    });
    commands.Add("set.speed", "", [](float) {});
    commands.Add("set.size", "", [](int) {});
    console = &world().CreateObject("Console").AddComponent<DeveloperConsole>(commands);
  }

  Engine::ConsoleCommands commands;
  // Belongs to the object in the test world; the fixture only borrows it.
  DeveloperConsole* console = nullptr;
};

TEST_F(DeveloperConsoleTest, ASubmittedLineShowsWithWhatItLoggedAndReturned) {
  Engine::Log::Error("before");
  // What the command logs comes before what it returns, since the value is known only once the
  // command has ended.
  EXPECT_EQ(console->Submit("warn"), (std::vector<ConsoleLine>{{Kind::Log, LogLevel::Warning, "careful"},
                                                               {Kind::Output, LogLevel::Message, "42"}}));
  EXPECT_EQ(console->Submit("nope 1"),
            (std::vector<ConsoleLine>{{Kind::Output, LogLevel::Error, "nope: no such command"}}));
  EXPECT_FALSE(console->LastResult().ok);
  RunFrames(1);
  // Logged with no command running and outside a frame, yet it must still reach the list.
  Engine::Log::Message("between frames");
  const std::vector<ConsoleLine> all(console->Lines().begin(), console->Lines().end());
  EXPECT_EQ(all, (std::vector<ConsoleLine>{{Kind::Log, LogLevel::Error, "before"},
                                           {Kind::Input, LogLevel::Message, "> warn"},
                                           {Kind::Log, LogLevel::Warning, "careful"},
                                           {Kind::Output, LogLevel::Message, "42"},
                                           {Kind::Input, LogLevel::Message, "> nope 1"},
                                           {Kind::Output, LogLevel::Error, "nope: no such command"},
                                           {Kind::Log, LogLevel::Message, "between frames"}}));
  // A blank line is quietly ignored here, whereas ConsoleCommands::Run reports it as an error.
  EXPECT_TRUE(console->Submit("  ").empty());
}

TEST_F(DeveloperConsoleTest, TheScrollBackKeepsTheNewestLines) {
  // Fills the scroll-back to its limit, so the echo and the answer of the next command have to
  // push older lines out.
  for (std::size_t i = 0; i < DeveloperConsole::kMaxLines; ++i) Engine::Log::Message("line {}", i);
  EXPECT_EQ(console->Submit("say hi").size(), 1u);
  EXPECT_EQ(console->Lines().size(), DeveloperConsole::kMaxLines);
  EXPECT_EQ(console->Lines().back().text, "said hi");
}

TEST_F(DeveloperConsoleTest, TabCompletesTheCommandName) {
  // A single match is completed with a space, ready for the first argument.
  EXPECT_EQ(console->Complete("wa"), "warn ");
  // Two names match, so the text grows only to their common start, and the candidates are shown as
  // a new line, sorted by name.
  EXPECT_EQ(console->Complete("set"), "set.s");
  EXPECT_EQ(console->Lines().back().text, "set.size  set.speed");
  EXPECT_EQ(console->Complete("set.speed 1"), "set.speed 1");  // past the name
  EXPECT_EQ(console->Complete("xyz"), "xyz");
}

TEST_F(DeveloperConsoleTest, UpAndDownWalkTheHistory) {
  console->Submit("say a");
  console->Submit("say b");
  console->Submit("say b");  // a repeat is remembered once
  EXPECT_EQ(console->HistoryPrevious(), "say b");
  EXPECT_EQ(console->HistoryPrevious(), "say a");
  // Walking past the oldest entry gives nothing and does not move the position, so the next step
  // down yields the newer entry.
  EXPECT_EQ(console->HistoryPrevious(), std::nullopt);
  EXPECT_EQ(console->HistoryNext(), "say b");
  // One step below the newest entry is the empty input line, which differs from having nowhere
  // left to go.
  EXPECT_EQ(console->HistoryNext(), "");
  EXPECT_EQ(console->HistoryNext(), std::nullopt);
}

TEST_F(DeveloperConsoleTest, CurrentIsTheEnabledConsole) {
  EXPECT_EQ(DeveloperConsole::Current(), console);
  // The console is current as soon as it exists but ready only after a frame has run.
  EXPECT_FALSE(console->IsReady());
  RunFrames(1);
  EXPECT_TRUE(console->IsReady());
  console->gameObject().SetActive(false);
  EXPECT_EQ(DeveloperConsole::Current(), nullptr);
}

}  // namespace
