#pragma once
// InGameEarnedCurrency: how much of one currency was gained since the last level ended, for the win
// popup's reward.
//
// While enabled it adds up every difference the currency's CountChanged reports, and sets the sum to
// 0 on GameStatesEM::EndGame. Because the win sequence raises EndGame before OnWin and opens the win
// popup after a delay, the reward counts exactly what OnWin listeners and other end-of-level rewards
// credited, not what was earned during play.

#include "framework/events/dispose_container.h"
#include "meta/economy/currency.h"
#include "meta/economy/reward.h"
#include "platform/resources/assets.h"
#include "platform/scene/component.h"

namespace Main::Game {

class InGameEarnedCurrency : public Engine::Component {
 public:
  using Currency = Main::Meta::Economic::Currency;

  /// The currency observed; set before the component is enabled (a change takes effect at the next
  /// enable). Unset: nothing is counted.
  Engine::AssetRef<Currency> ObservedCurrency;

  /// The change in ObservedCurrency since the last reset.
  int Count() const { return _count; }
  /// A new reward of ObservedCurrency whose Count is the current sum.
  Main::Meta::Economic::CurrencyReward GenerateReward() const;

 protected:
  /// Subscribes the currency's CountChanged and GameStatesEM::EndGame.
  void OnEnabled() override;
  /// Releases both.
  void OnDisabled() override;

 private:
  void OnCountChanged(int different);
  void ResetCount() { _count = 0; }

  int _count = 0;
  EventDisposal _eventDisposal;
};

}  // namespace Main::Game
