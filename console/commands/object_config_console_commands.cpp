#include "console/commands/object_config_console_commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "platform/core/log.h"

namespace Main::Console {

namespace {

using Config = std::shared_ptr<Configuration::ObjectConfig<>>;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

/// `text` as a position, when it is a whole number.
std::optional<long long> Position(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ConfigName(const Configuration::ObjectConfig<>& config) {
  return AssetShortName(config.Name());
}

/// The field at position `text`, or the first one `matches` accepts.
template <class Match>
const Engine::FieldAccess& FindField(const std::vector<Engine::FieldAccess>& fields,
                                     const Configuration::ObjectConfig<>& config, std::string_view text,
                                     Match matches) {
  if (auto position = Position(text)) {
    if (*position < 0 || *position >= static_cast<long long>(fields.size()))
      throw std::out_of_range(fmt::format("{} has no field at position {} (it has {})", ConfigName(config),
                                          *position, fields.size()));
    return fields[static_cast<std::size_t>(*position)];
  }
  for (const Engine::FieldAccess& field : fields)
    if (matches(field)) return field;
  throw std::invalid_argument(fmt::format("{} has no field \"{}\"", ConfigName(config), text));
}

/// The set commands' match: the raw field name, in any case.
const Engine::FieldAccess& FieldToSet(const std::vector<Engine::FieldAccess>& fields,
                                      const Configuration::ObjectConfig<>& config, std::string_view member) {
  const std::string wanted = Lower(member);
  return FindField(fields, config, member,
                   [&](const Engine::FieldAccess& f) { return Lower(f.name) == wanted; });
}

/// Writes `value` into `field`; when the field's reader refuses it, the old value is put back and
/// the error goes on to the console.
void Store(const Configuration::ObjectConfig<>& config, const Engine::FieldAccess& field,
           const Engine::Json& value) {
  const Engine::Json old = field.get();
  // A reader that fails part-way through a record or a list may have changed some of it: put the old
  // value back before reporting.
  try {
    field.set(value);
  } catch (const std::exception& e) {
    field.set(old);
    throw std::invalid_argument(
        fmt::format("{}.{} cannot take {} ({})", ConfigName(config), field.name, value.dump(), e.what()));
  }
}

/// "a float", "an int".
std::string WithArticle(std::string_view type) {
  const bool vowel = !type.empty() && std::string_view("aeiou").find(type.front()) != std::string_view::npos;
  return fmt::format("{} {}", vowel ? "an" : "a", type);
}

/// The typed set commands take only a field of their own type.
void StoreTyped(const Config& config, std::string_view member, const Engine::Json& value,
                std::string_view type) {
  const auto fields = ObjectConfigConsoleCommands::GetSerializableFields(*config);
  const Engine::FieldAccess& field = FieldToSet(fields, *config, member);
  if (field.typeName != type)
    throw std::invalid_argument(fmt::format("{}.{} holds {}, not {}", ConfigName(*config), field.name,
                                            WithArticle(field.typeName), WithArticle(type)));
  Store(*config, field, value);
}

/// A field's value as it is logged: text as it stands, anything else in its JSON form.
std::string Shown(const Engine::Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::string AssetShortName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ObjectConfigConsoleCommands::RegexField(std::string_view name) {
  const std::string lower = Lower(name);
  const auto open = lower.find_first_of("<>");
  if (open != std::string::npos) {
    const auto close = lower.find_first_of("<>", open + 1);
    return lower.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }
  std::string out;
  std::copy_if(lower.begin(), lower.end(), std::back_inserter(out), [](char c) { return c != '_'; });
  return out;
}

std::vector<Engine::FieldAccess> ObjectConfigConsoleCommands::GetSerializableFields(
    Configuration::ObjectConfig<>& config) {
  std::vector<Engine::FieldAccess> fields;
  config.VisitFields([&](const Engine::FieldAccess& field) { fields.push_back(field); });
  return fields;
}

Config ObjectConfigConsoleCommands::ConfigParser(std::string_view text) {
  // The registry is GetAllConfigs' list, in its order, and a configuration's asset name is its
  // class's short name: only the configuration named is loaded, so one that cannot be loaded does
  // not keep the console from the others.
  const auto& classes = Configuration::ObjectConfig<>::Registry();
  if (auto position = Position(text)) {
    if (*position < 0 || *position >= static_cast<long long>(classes.size()))
      throw std::out_of_range(
          fmt::format("no configuration at position {} (there are {})", *position, classes.size()));
    return Configuration::ObjectConfig<>::GetConfig(classes[static_cast<std::size_t>(*position)]);
  }
  const std::string wanted = Lower(text);
  for (const Configuration::ConfigClass& cls : classes)
    if (Lower(cls.shortName) == wanted) return Configuration::ObjectConfig<>::GetConfig(cls);
  throw std::invalid_argument(fmt::format("no configuration is called \"{}\"", text));
}

void ObjectConfigConsoleCommands::Register(Engine::ConsoleCommands& commands) {
  Engine::ConsoleTypes::AddParser<Config>("config", &ConfigParser);
  Engine::ConsoleTypes::AddFormatter<Config>([](const Config& config) { return Lower(ConfigName(*config)); });

  commands.Add("cfg.printall", "lists every configuration object", [] {
    const auto& classes = Configuration::ObjectConfig<>::Registry();
    for (std::size_t i = 0; i < classes.size(); ++i)
      Engine::Log::Message("{0} : {1}", i, Lower(classes[i].shortName));
  });
  commands.Add("cfg.members.printall", "lists the fields of a configuration object", [](Config config) {
    Engine::Log::Message("fields: ");
    const auto fields = GetSerializableFields(*config);
    for (std::size_t i = 0; i < fields.size(); ++i)
      Engine::Log::Message("{0} : {1} {2}", i, RegexField(fields[i].name), RegexField(fields[i].typeName));
  });
  commands.Add("cfg.members.get", "logs and returns a field's value", [](Config config, std::string member) {
    const auto fields = GetSerializableFields(*config);
    const std::string wanted = RegexField(member);
    const Engine::FieldAccess& field = FindField(
        fields, *config, member, [&](const Engine::FieldAccess& f) { return RegexField(f.name) == wanted; });
    std::string value = Shown(field.get());
    Engine::Log::Message("{}", value);
    return value;
  });
  commands.Add(
      "cfg.members.set.int", "stores a whole number in a field",
      [](Config config, std::string member, int value) { StoreTyped(config, member, value, "int"); });
  commands.Add(
      "cfg.members.set.bool", "stores true or false in a field",
      [](Config config, std::string member, bool value) { StoreTyped(config, member, value, "bool"); });
  commands.Add("cfg.members.set", "stores a value of the field's own type (its JSON form)",
               [](Config config, std::string member, std::string value) {
                 const auto fields = GetSerializableFields(*config);
                 const Engine::FieldAccess& field = FieldToSet(fields, *config, member);
                 Engine::Json json = Engine::Json::parse(value, nullptr, false);
                 if (json.is_discarded()) json = value;
                 Store(*config, field, json);
               });
}

}  // namespace Main::Console
