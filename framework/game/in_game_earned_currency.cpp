/*
 * Sums the observed currency's changes into _count while enabled and hands that sum out as a
 * reward; EndGame zeroes it, while disabling leaves it as it stands.
 */
#include "framework/game/in_game_earned_currency.h"

#include <memory>

#include "framework/events/event_manager.h"

namespace Main::Game {

Main::Meta::Economic::CurrencyReward InGameEarnedCurrency::GenerateReward() const {
  Main::Meta::Economic::CurrencyReward reward;
  reward.Currency = ObservedCurrency;
  reward.Count = _count;
  return reward;
}

void InGameEarnedCurrency::OnEnabled() {
  if (const std::shared_ptr<Currency>& currency = ObservedCurrency.Get()) {
    const auto listener =
        Currency::CurrencyDifferentChange::Bind<&InGameEarnedCurrency::OnCountChanged>(this);
    currency->CountChanged.AddListener(listener);
    // The currency asset outlives the component: the token only has to take the listener off again.
    std::weak_ptr<Currency> weak = currency;
    // The token holds on to the currency subscribed here, so it unsubscribes from that one even if
    // ObservedCurrency has been changed since.
    DisposeContainer([weak, listener] {
      if (auto observed = weak.lock()) observed->CountChanged.RemoveListener(listener);
    }).AddTo(_eventDisposal);
  }
  EventManager::Add(GameStatesEM::EndGame,
                    Engine::Delegate<void()>::Bind<&InGameEarnedCurrency::ResetCount>(this))
      .AddTo(_eventDisposal);
}

void InGameEarnedCurrency::OnDisabled() {
  _eventDisposal.Dispose();
}

void InGameEarnedCurrency::OnCountChanged(int different) {
  // Losses count too: after a reset, changes of +100 and -30 leave 70.
  _count = Main::Meta::Economic::SaturatingAdd(_count, different);
}

}  // namespace Main::Game
