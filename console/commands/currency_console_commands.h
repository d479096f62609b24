#pragma once
// CurrencyConsoleCommands: "meta.currency." commands that change the counts of the game's currencies
// (CurrencyConfig.UsedInGame), through Count, so that each currency's own clamping applies.
//
//   meta.currency.add <currency> <int>     Count = Count + count
//   meta.currency.set <currency> <int>     Count = value
//   meta.currency.all.add <int>            the add for every currency of UsedInGame, in list order
//   meta.currency.all.set <int>            the set for every currency of that list
//   meta.currency.printall                 "{0} : {1}" per currency: position and asset name
// A <currency> is a position in UsedInGame or an asset name, exactly (case matters).

#include <memory>
#include <string_view>

#include "meta/economy/currency.h"
#include "platform/console/console_commands.h"

namespace Main::Console {

class CurrencyConsoleCommands {
 public:
  CurrencyConsoleCommands() = delete;
  /// Adds the commands and the currency parser to `commands`.
  static void Register(Engine::ConsoleCommands& commands);
  /// The currency `text` names (see the top of this file); throws std::invalid_argument when none.
  static std::shared_ptr<Meta::Economic::Currency> CurrencyParser(std::string_view text);
};

}  // namespace Main::Console
