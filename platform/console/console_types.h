#pragma once
// ConsoleTypes: how the developer console reads a command's arguments and writes what it returns.
//
// Built-in types need nothing: int, float, double, bool ("true", "false", "1", "0", any case) and text
// (std::string). Other types register a parser once, with the layer that registers the commands:
//   Engine::ConsoleTypes::AddParser<Currency*>("currency", [](std::string_view text) { ... });
// A parser throws (any std::exception, with a message that says what was expected) when the text
// does not name a value; the command then fails without running. A returned value is written by
// its registered formatter, or with fmt when the type is formattable; an empty std::optional writes
// nothing. The table is process-wide and survives ResetProcessState. Main thread only.

#include <fmt/format.h>

#include <limits>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/core/type_name.h"

namespace Engine {

/// Text that does not read as an argument of the wanted type.
class ConsoleArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class ConsoleTypes {
 public:
  template <class T>
  using Parser = std::function<T(std::string_view text)>;
  template <class T>
  using Formatter = std::function<std::string(const T& value)>;

  /// Registers how text becomes a T, and the name help texts give the type; replaces an earlier one.
  template <class T>
  static void AddParser(std::string typeName, Parser<T> parser) {
    Entry& entry = Find(typeid(T));
    entry.name = std::move(typeName);
    entry.parser = std::move(parser);
  }
  /// Registers how a returned T is written; replaces an earlier one.
  template <class T>
  static void AddFormatter(Formatter<T> formatter) {
    Find(typeid(T)).formatter = std::move(formatter);
  }

  /// `text` as a T. Throws ConsoleArgumentError for a built-in type that does not read, what the
  /// registered parser throws, or std::logic_error when T has no parser.
  template <class T>
  static T Parse(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
      return ParseBool(text);
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(ParseInteger(text, static_cast<long long>(std::numeric_limits<T>::min()),
                                         static_cast<long long>(std::numeric_limits<T>::max())));
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(ParseFloat(text));
    } else {
      const Entry* entry = TryFind(typeid(T));
      if (entry == nullptr || !entry->parser.has_value())
        throw std::logic_error("ConsoleTypes.Parse: no parser is registered for " + QualifiedTypeName<T>());
      return std::any_cast<const Parser<T>&>(entry->parser)(text);
    }
  }

  /// The name of T in help texts: "int", "float", "bool", "text", or the registered name.
  template <class T>
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, std::string>) {
      return "text";
    } else if constexpr (std::is_same_v<T, bool>) {
      return "bool";
    } else if constexpr (std::is_integral_v<T>) {
      return "int";
    } else if constexpr (std::is_floating_point_v<T>) {
      return "float";
    } else {
      const Entry* entry = TryFind(typeid(T));
      return entry != nullptr && !entry->name.empty() ? entry->name : ShortTypeName<T>();
    }
  }

  /// A returned value as text; nullopt for an empty optional.
  template <class T>
  static std::optional<std::string> Format(const T& value) {
    if constexpr (requires {
                    value.has_value();
                    *value;
                  }) {
      if (!value.has_value()) return std::nullopt;
      return Format(*value);
    } else if constexpr (std::is_same_v<T, bool>) {
      return std::string(value ? "true" : "false");
    } else {
      if (const Entry* entry = TryFind(typeid(T)); entry != nullptr && entry->formatter.has_value())
        return std::any_cast<const Formatter<T>&>(entry->formatter)(value);
      if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
      } else {
        return "(" + ShortTypeName<T>() + ")";
      }
    }
  }

 private:
  struct Entry {
    std::string name;
    std::any parser;     // Parser<T>
    std::any formatter;  // Formatter<T>
  };
  static Entry& Find(std::type_index type);
  static const Entry* TryFind(std::type_index type);
  static std::map<std::type_index, Entry>& Table();
  static bool ParseBool(std::string_view text);
  static long long ParseInteger(std::string_view text, long long min, long long max);
  static double ParseFloat(std::string_view text);
};

}  // namespace Engine
