#pragma once
// ObjectConfigConsoleCommands: "cfg." commands that list, read and change configuration objects.
//
// Fields are those of the configuration class's own field list (the one its JSON uses), in that
// order, base class fields first; positions in the commands refer to this list. A field's display
// name (RegexField) is its name lower-cased without underscores ("_movementSpeed" shows as
// "movementspeed"); cfg.members.get matches a member by display name, the set commands by raw name
// in any case ("_movementspeed"). Changes go into the loaded object in memory only and last until the
// program ends. A command that fails changes nothing.
//
//   cfg.printall                              "{0} : {1}" per configuration: position, name lower-cased
//   cfg.members.printall <config>             "fields: ", then "{0} : {1} {2}": position, name, type
//   cfg.members.get <config> <member>         logs the value and returns it
//   cfg.members.set.int <config> <member> <int>
//   cfg.members.set.bool <config> <member> <bool>
//   cfg.members.set <config> <member> <value> a value of the field's own type, in its JSON form
//                                             (text that is not JSON counts as a JSON string)
// A <config> is a position in ObjectConfig::GetAllConfigs()'s order or an asset name in any case;
// the commands list the configuration classes and load only the configuration they name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/object_config.h"
#include "platform/console/console_commands.h"
#include "platform/json/json.h"

namespace Main::Console {

class ObjectConfigConsoleCommands {
 public:
  ObjectConfigConsoleCommands() = delete;

  /// The field search covers instance fields, public and non-public (binding flags 52).
  static constexpr int FieldsFlags = 52;

  /// Adds the commands and the configuration parser to `commands`.
  static void Register(Engine::ConsoleCommands& commands);

  /// The configuration that `text` names: a position in GetAllConfigs()'s order, else the first whose
  /// asset name lower-cased equals `text` lower-cased; only that one is loaded. Throws
  /// std::invalid_argument when none does, ConfigError when it cannot be loaded.
  static std::shared_ptr<Configuration::ObjectConfig<>> ConfigParser(std::string_view text);
  /// The listed fields of `config`, in order.
  static std::vector<Engine::FieldAccess> GetSerializableFields(Configuration::ObjectConfig<>& config);
  /// The display name of a field or type name: lower-cased; the part between the first '<' and the
  /// next '>' when there is one ("<Health>k__BackingField" is "health"); otherwise without underscores.
  static std::string RegexField(std::string_view name);
};

/// The last segment of an asset's name ("Configs/EnemiesConfig" is "EnemiesConfig").
std::string AssetShortName(std::string_view path);

}  // namespace Main::Console
