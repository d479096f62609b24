/*
 * Console commands that add to, set and list the game's currencies. Register installs one parser
 * for currency arguments, which the single-currency commands take, while the "all" commands and
 * the listing walk UsedInGame themselves and skip its empty slots.
 */
#include "console/commands/currency_console_commands.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "meta/economy/currency_config.h"
#include "platform/core/log.h"

namespace Main::Console {

namespace {

using Meta::Economic::Currency;
using Meta::Economic::CurrencyConfig;
using CurrencyPtr = std::shared_ptr<Currency>;

}  // namespace

CurrencyPtr CurrencyConsoleCommands::CurrencyParser(std::string_view text) {
  const auto& used = CurrencyConfig::Instance().UsedInGame;
  long long position = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), position);
  // Only text that is a number to its last character counts as a position: "3abc" stops the parse
  // early and goes to the name lookup, as does a number too large for long long.
  if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) {
    // With 5 slots, "5" and "-1" throw here, and so does "2" if slot 2 is empty; a number never
    // falls back to the name lookup.
    if (position < 0 || position >= static_cast<long long>(used.size()) ||
        !used[static_cast<std::size_t>(position)])
      throw std::out_of_range(
          fmt::format("no currency at position {} (there are {})", position, used.size()));
    return used[static_cast<std::size_t>(position)].Get();
  }
  if (CurrencyPtr currency = CurrencyConfig::Instance().Find(text)) return currency;
  throw std::invalid_argument(fmt::format("no currency is called \"{}\"", text));
}

void CurrencyConsoleCommands::Register(Engine::ConsoleCommands& commands) {
  Engine::ConsoleTypes::AddParser<CurrencyPtr>("currency", &CurrencyParser);
  commands.Add("meta.currency.add", "adds to a currency",
               [](CurrencyPtr currency, int count) { currency->AddTo(count); });
  commands.Add("meta.currency.set", "sets a currency",
               [](CurrencyPtr currency, int value) { currency->SetCount(value); });
  commands.Add("meta.currency.all.add", "adds to every currency of the game", [](int count) {
    for (const auto& currency : CurrencyConfig::Instance().UsedInGame)
      if (currency) currency->AddTo(count);
  });
  commands.Add("meta.currency.all.set", "sets every currency of the game", [](int value) {
    for (const auto& currency : CurrencyConfig::Instance().UsedInGame)
      if (currency) currency->SetCount(value);
  });
  commands.Add("meta.currency.printall", "lists the game's currencies", [] {
    const auto& used = CurrencyConfig::Instance().UsedInGame;
    // Empty slots are skipped but still counted, so the printed number is the position
    // CurrencyParser accepts: slots A, empty, B print 0 and 2.
    for (std::size_t i = 0; i < used.size(); ++i)
      if (used[i]) Engine::Log::Message("{0} : {1}", i, used[i]->AssetName());
  });
}

}  // namespace Main::Console
