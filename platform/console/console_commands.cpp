/*
 * Keeps the registered command forms and turns a typed line into a call. Run splits the line into
 * words, gathers the forms of the first word, and lets each form with the right parameter count
 * try to bind the remaining words. The first successful bind yields a self-contained call, which
 * runs only after the search is over. Errors from splitting, binding and calling are caught at
 * separate points and end up as text in the ConsoleResult.
 */
#include "platform/console/console_commands.h"

#include <algorithm>
#include <set>

#include "platform/console/console_line.h"

namespace Engine {

namespace {

/// "no form takes 2 arguments (it takes 0 or 1)".
std::string ArityError(const std::vector<const ConsoleCommand*>& forms, std::size_t given) {
  // A set sorts the counts and drops repeats, so forms taking 3, 0, 1 and 1 arguments read as "0,
  // 1 or 3".
  std::set<std::size_t> counts;
  for (const ConsoleCommand* form : forms) counts.insert(form->parameters.size());
  std::string takes;
  std::size_t i = 0;
  for (std::size_t count : counts) {
    takes += (i == 0 ? "" : i + 1 == counts.size() ? " or " : ", ") + std::to_string(count);
    ++i;
  }
  return fmt::format("no form takes {} arguments (it takes {})", given, takes);
}

}  // namespace

std::string ConsoleCommand::Signature() const {
  std::string text = name;
  for (const std::string& parameter : parameters) text += " " + parameter;
  return text;
}

ConsoleCommands& ConsoleCommands::Global() {
  static ConsoleCommands commands;
  return commands;
}

// Growing the vector can move the stored commands, so pointers obtained from Forms must not be
// kept across a registration.
void ConsoleCommands::AddForm(ConsoleCommand command) {
  _commands.push_back(std::move(command));
}

void ConsoleCommands::ThrowArgument(std::size_t index, const std::string& typeName,
                                    const std::exception& cause) {
  // The index counts from 0 and excludes the command name, so index 0 is reported as "argument 1".
  throw ConsoleArgumentError(fmt::format("argument {} ({}): {}", index + 1, typeName, cause.what()));
}

std::vector<const ConsoleCommand*> ConsoleCommands::Forms(std::string_view name) const {
  std::vector<const ConsoleCommand*> forms;
  for (const ConsoleCommand& command : _commands)
    if (command.name == name) forms.push_back(&command);
  return forms;
}

std::vector<std::string> ConsoleCommands::Names() const {
  std::set<std::string> names;
  for (const ConsoleCommand& command : _commands) names.insert(command.name);
  return {names.begin(), names.end()};
}

std::vector<std::string> ConsoleCommands::Complete(std::string_view prefix) const {
  std::vector<std::string> names = Names();
  std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
  return names;
}

ConsoleResult ConsoleCommands::Run(std::string_view line) const {
  ConsoleResult result;
  // The console is where a command's failure is reported, not passed on: every error of reading or
  // running the line becomes the result's message.
  std::vector<std::string> words;
  try {
    words = SplitConsoleLine(line);
  } catch (const std::exception& e) {
    result.error = e.what();
    return result;
  }
  if (words.empty()) {
    result.error = "ConsoleCommands.Run: the line names no command";
    return result;
  }
  const std::string& name = words.front();
  // A view into `words`, which must outlive it; a line with only a name gives an empty span.
  const std::span<const std::string> arguments = std::span<const std::string>(words).subspan(1);
  const std::vector<const ConsoleCommand*> forms = Forms(name);
  if (forms.empty()) {
    result.error = fmt::format("{}: no such command", name);
    return result;
  }
  ConsoleCommand::Bound call;
  std::string firstError;
  bool arityMatched = false;
  for (const ConsoleCommand* form : forms) {
    // Forms of another arity are skipped without an error, so arityMatched later tells a wrong
    // count from arguments that did not read.
    if (form->parameters.size() != arguments.size()) continue;
    arityMatched = true;
    try {
      call = form->bind(arguments);
      break;
    } catch (const std::exception& e) {
      // Only the first failure is kept: with several forms of the same arity, the message comes
      // from the one registered first.
      if (firstError.empty()) firstError = e.what();
    }
  }
  if (!call) {
    result.error =
        fmt::format("{}: {}", name, arityMatched ? firstError : ArityError(forms, arguments.size()));
    return result;
  }
  try {
    // The call owns copies of its function and arguments, so it needs neither the form nor the
    // words any more.
    result.value = call();
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = fmt::format("{}: {}", name, e.what());
  }
  return result;
}

}  // namespace Engine
