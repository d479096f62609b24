/*
 * Feeds text lines to a set of console commands and checks which form of a command runs, which
 * value or error comes back and how names complete. The fixture registers commands whose lambdas
 * write to its own members, and those members show a test what was called with which arguments. It
 * also teaches the console an own argument type, with a parser for input and a formatter for
 * returned values. Splitting a line into words is tested on its own at the end.
 */
#include "platform/console/console_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/console/console_line.h"

namespace {

using Engine::ConsoleCommands;
using Engine::ConsoleResult;

/// A type the test registers a parser and a formatter for.
struct Colour {
  std::string name;
};

class ConsoleCommandsTest : public ::testing::Test {
 protected:
  // Runs anew for each test, so registering the parser and formatter for the same type has to be
  // allowed more than once.
  ConsoleCommandsTest() {
    Engine::ConsoleTypes::AddParser<Colour>("colour", [](std::string_view text) {
      // A parser refuses a word by throwing, and its message reappears in the command's error
      // after the argument's position and type name.
      if (text != "red" && text != "blue")
        throw std::invalid_argument("no colour is called " + std::string(text));
      return Colour{std::string(text)};
    });
    Engine::ConsoleTypes::AddFormatter<Colour>([](const Colour& c) { return "colour " + c.name; });
    commands.Add("level.index", "reads it", [this] { return index; });
    // The same name again adds a second form; the number of arguments tells reading from writing.
    commands.Add("level.index", "writes it", [this](int value) { index = value; });
    commands.Add("level.load", "by index", [this](int value) { loaded = "index " + std::to_string(value); });
    // Both forms of this command take one argument. The word 4 would fit either and is expected to
    // reach the int form, while Level2 falls to this one.
    commands.Add("level.load", "by name", [this](std::string name) { loaded = "name " + name; });
    commands.Add("paint", "two arguments",
                 [this](Colour colour, bool twice) { painted = colour.name + (twice ? " x2" : ""); });
    commands.Add("pick", "returns a colour", [] { return Colour{"red"}; });
    commands.Add("maybe", "returns nothing", [] { return std::optional<int>(); });
    commands.Add("fail", "throws", [this](int value) {
      // Throws before the assignment, so a failed call leaves index as it was.
      if (value < 0) throw std::range_error("the value must not be negative");
      index = value;
    });
  }

  ConsoleCommands commands;
  int index = 3;
  std::string loaded;
  std::string painted;
};

TEST_F(ConsoleCommandsTest, FormsArePickedByTheirArguments) {
  const struct {
    const char* line;
    // The returned value as text; empty when the command returns nothing or, like maybe, an empty
    // optional.
    std::optional<std::string> value;
    const char* loaded;
    const char* painted;
    int index;
  } cases[] = {
      {"level.index", "3", "", "", 3},
      {"level.index 7", std::nullopt, "", "", 7},
      {"level.index +8", std::nullopt, "", "", 8},
      {"level.load 4", std::nullopt, "index 4", "", 3},
      {"level.load Level2", std::nullopt, "name Level2", "", 3},
      {"level.load \"Level 2\"", std::nullopt, "name Level 2", "", 3},
      {"  paint   blue TRUE ", std::nullopt, "", "blue x2", 3},
      {"paint red 0", std::nullopt, "", "red", 3},
      {"pick", "colour red", "", "", 3},
      {"maybe", std::nullopt, "", "", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The members keep what the previous line wrote, so each case starts from the same values.
    index = 3;
    loaded.clear();
    painted.clear();
    const ConsoleResult result = commands.Run(c.line);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(painted, c.painted);
    EXPECT_EQ(index, c.index);
  }
}

TEST_F(ConsoleCommandsTest, FailuresSayWhyAndRunNothing) {
  const struct {
    const char* line;
    // The whole message, compared exactly. Columns count from 1: in the unclosed quote case ten
    // letters and a space come first, so the quote is at column 12.
    const char* error;
  } cases[] = {
      {"nothing.here", "nothing.here: no such command"},
      {"level.index 1 2", "level.index: no form takes 2 arguments (it takes 0 or 1)"},
      {"level.index seven", "level.index: argument 1 (int): expected a whole number (got \"seven\")"},
      {"level.index 2.5", "level.index: argument 1 (int): expected a whole number (got \"2.5\")"},
      {"level.index 99999999999",
       "level.index: argument 1 (int): expected a whole number from -2147483648 to 2147483647 (got "
       "\"99999999999\")"},
      {"paint green true", "paint: argument 1 (colour): no colour is called green"},
      {"paint red maybe", "paint: argument 2 (bool): expected true or false (got \"maybe\")"},
      {"fail -1", "fail: the value must not be negative"},
      {"level.load \"open", "the quote at column 12 is not closed (got \"open)"},
      {"   ", "ConsoleCommands.Run: the line names no command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    index = 3;
    const ConsoleResult result = commands.Run(c.line);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
    // Holds for the failed conversions because the command is not called until its arguments have
    // parsed: paint red maybe has a good first argument and still paints nothing.
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(painted.empty());
  }
}

TEST_F(ConsoleCommandsTest, NamesCompleteByTheirStart) {
  // A name with two forms is listed once, and the names come in alphabetical order.
  EXPECT_EQ(commands.Complete("level."), (std::vector<std::string>{"level.index", "level.load"}));
  EXPECT_EQ(commands.Complete("p"), (std::vector<std::string>{"paint", "pick"}));
  EXPECT_TRUE(commands.Complete("x").empty());
  // The signature shows the name given to AddParser, not the C++ type's name.
  EXPECT_EQ(commands.Forms("paint").front()->Signature(), "paint colour bool");
}

TEST(ConsoleLineTest, QuotesKeepSpacesAndEscapes) {
  // The run of two spaces makes no empty word, but an empty pair of quotes does. Inside quotes a
  // backslash keeps the next quote or backslash as a plain character.
  EXPECT_EQ(Engine::SplitConsoleLine(R"(a  "b c" "d \"e\" \\" "")"),
            (std::vector<std::string>{"a", "b c", R"(d "e" \)", ""}));
}

}  // namespace
