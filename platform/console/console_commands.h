#pragma once
// ConsoleCommands: the developer console's commands, found by name.
//
// A command is a function registered under a name; its parameter types say how the words after the
// name are read (ConsoleTypes), and what it returns is written back:
//   commands.Add("main.levels.index", "the level index", [] { return LevelManager::LevelIndex(); });
//   commands.Add("main.levels.index", "sets the level index", [](int index) {
//   LevelManager::SetLevelIndex(index); });
// One name may carry several forms (overloads). Running a line picks, among the forms of its name
// with as many parameters as the line has arguments, the first in registration order whose
// arguments all read; only then does it run. So a line whose arguments do not read runs nothing.
// What the function throws is the command's failure: Run reports its message. A command that fails
// must leave everything as it was; the console only reports.
//
// Global() is the table the game registers into (the console layer's Register function); it survives
// ResetProcessState. Tests may build tables of their own. Main thread only.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/console/console_types.h"

namespace Engine {

/// What running one line gave.
struct ConsoleResult {
  bool ok = false;
  /// The returned value as text; empty for a command that returns nothing.
  std::optional<std::string> value;
  /// Why it failed, "name: what went wrong" (when not ok).
  std::string error;
};

/// One form of a command.
struct ConsoleCommand {
  /// A command ready to run with the arguments it was bound to.
  using Bound = std::function<std::optional<std::string>()>;

  std::string name;
  std::string description;
  /// The parameter type names, for help ("int", "text", "config", ...).
  std::vector<std::string> parameters;
  /// Reads the arguments (throws when one does not read) and returns the call to make.
  std::function<Bound(std::span<const std::string>)> bind;

  /// "name int text", for help and completion lists.
  std::string Signature() const;
};

class ConsoleCommands {
 public:
  /// The game's table.
  static ConsoleCommands& Global();

  /// Adds a form of `name` calling `function` (a function pointer or a lambda without auto
  /// parameters). Its parameters are read with ConsoleTypes; it may return a value or nothing.
  template <class F>
  void Add(std::string name, std::string description, F function) {
    AddForm(MakeForm(std::move(name), std::move(description), std::function(std::move(function))));
  }

  /// Reads and runs `line`: an unknown name, a count of arguments no form takes, an argument that
  /// does not read and what the command throws all come back as a failure.
  ConsoleResult Run(std::string_view line) const;

  /// Every command name, sorted, each once.
  std::vector<std::string> Names() const;
  /// The names that start with `prefix`, sorted.
  std::vector<std::string> Complete(std::string_view prefix) const;
  /// The forms of `name`, in registration order (none: empty).
  std::vector<const ConsoleCommand*> Forms(std::string_view name) const;
  bool Contains(std::string_view name) const { return !Forms(name).empty(); }

 private:
  void AddForm(ConsoleCommand command);

  template <class R, class... A>
  static ConsoleCommand MakeForm(std::string name, std::string description, std::function<R(A...)> function) {
    ConsoleCommand command;
    command.name = std::move(name);
    command.description = std::move(description);
    command.parameters = {ConsoleTypes::TypeName<std::remove_cvref_t<A>>()...};
    command.bind = [function =
                        std::move(function)](std::span<const std::string> words) -> ConsoleCommand::Bound {
      auto arguments = ReadArguments<std::remove_cvref_t<A>...>(words, std::index_sequence_for<A...>{});
      return [function, arguments = std::move(arguments)]() -> std::optional<std::string> {
        if constexpr (std::is_void_v<R>) {
          std::apply(function, arguments);
          return std::nullopt;
        } else {
          return ConsoleTypes::Format<std::remove_cvref_t<R>>(std::apply(function, arguments));
        }
      };
    };
    return command;
  }

  template <class... T, std::size_t... I>
  static std::tuple<T...> ReadArguments(std::span<const std::string> words, std::index_sequence<I...>) {
    (void)words;  // unused by a command without parameters
    // Braced initialisation reads the arguments left to right.
    return std::tuple<T...>{ReadArgument<T>(words, I)...};
  }

  /// Word `index` as a T; a failure names the argument.
  template <class T>
  static T ReadArgument(std::span<const std::string> words, std::size_t index) {
    return ReadChecked<T>(words[index], index, ConsoleTypes::TypeName<T>(),
                          [](std::string_view text) { return ConsoleTypes::Parse<T>(text); });
  }
  template <class T>
  static T ReadChecked(std::string_view word, std::size_t index, const std::string& typeName,
                       const std::function<T(std::string_view)>& parse);
  [[noreturn]] static void ThrowArgument(std::size_t index, const std::string& typeName,
                                         const std::exception& cause);

  std::vector<ConsoleCommand> _commands;
};

template <class T>
T ConsoleCommands::ReadChecked(std::string_view word, std::size_t index, const std::string& typeName,
                               const std::function<T(std::string_view)>& parse) {
  // A parser says what it expected by throwing; the message is given again with the argument's place.
  try {
    return parse(word);
  } catch (const std::exception& e) {
    ThrowArgument(index, typeName, e);
  }
}

}  // namespace Engine
