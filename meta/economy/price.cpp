/*
 * Tests and pays prices in two separate passes, with nothing rolled back between them. A composite
 * price forwards both passes to its elements in order, and an unset currency or element throws
 * with the name of the operation that met it.
 */
#include "meta/economy/price.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "framework/core/player_stats.h"

namespace Main::Meta::Economic {

namespace {
Currency& CurrencyOf(const Engine::AssetRef<Currency>& ref, const char* where) {
  if (!ref) throw std::invalid_argument(std::string(where) + ": no currency is set");
  return *ref;
}

IPrice& Element(const std::shared_ptr<IPrice>& price, std::size_t index, const char* where) {
  if (!price)
    throw std::invalid_argument(std::string(where) + ": a price is not set (got index " +
                                std::to_string(index) + ")");
  return *price;
}
}  // namespace

bool CurrencyPrice::IsCanBuy() const {
  return CurrencyOf(Currency, "CurrencyPrice.IsCanBuy").Count() >= Count;
}

void CurrencyPrice::Buy() {
  auto& currency = CurrencyOf(Currency, "CurrencyPrice.Buy");
  // The negative of -2147483648 does not fit in int, so Count is first raised to at least
  // -2147483647. A Count of 30 adds -30.
  currency.AddTo(-std::max(Count, -std::numeric_limits<int>::max()));
}

int GameProgressionPrice::RequiresVictories() const {
  // A setting of 0 or less becomes 1, so a player with no wins cannot meet this price.
  return std::max(_requiresVictories, 1);
}

bool GameProgressionPrice::IsCanBuy() const {
  return Main::Player::PlayerStats::WinsCount() >= RequiresVictories();
}

bool MultiplePrice::IsCanBuy() const {
  for (std::size_t i = 0; i < _prices.size(); ++i)
    if (!Element(_prices[i], i, "MultiplePrice.IsCanBuy").IsCanBuy()) return false;
  // Reaching this point means every element was visited, so an unset one has already thrown before
  // Buy pays anything.
  return true;
}

void MultiplePrice::Buy() {
  for (std::size_t i = 0; i < _prices.size(); ++i) Element(_prices[i], i, "MultiplePrice.Buy").Buy();
}

}  // namespace Main::Meta::Economic
