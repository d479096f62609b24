#pragma once
// Shared set-up of the economy tests: currencies registered as assets and a record of their changes.

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/currency.h"
#include "tests/support/engine_test.h"

namespace EconomyTesting {

class EconomyTest : public Testing::EngineTest {
 protected:
  /// A currency of kind C registered as the asset "Currencies/<name>".
  template <class C = Main::Meta::Economic::Currency>
  std::shared_ptr<C> MakeCurrency(const std::string& name, int startCount = 0) {
    auto currency = std::make_shared<C>();
    currency->StartCount = startCount;
    Engine::Assets::Add("Currencies/" + name, currency);
    return currency;
  }
  /// Records every CountChanged difference of `currency` into `into`.
  void Watch(Main::Meta::Economic::Currency& currency, std::vector<int>& into) {
    currency.CountChanged.AddListener([&into](int different) { into.push_back(different); });
  }
};

}  // namespace EconomyTesting
