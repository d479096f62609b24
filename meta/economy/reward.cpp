/*
 * Grants rewards by handing each kind to its target: a currency, nested rewards, a named bus event
 * or an event asset.
 */
#include "meta/economy/reward.h"

#include <stdexcept>

#include "framework/events/event_manager.h"

namespace Main::Meta::Economic {

void CurrencyReward::TakeReward() {
  if (!Currency) throw std::invalid_argument("CurrencyReward.TakeReward: no currency is set");
  // AddTo ends in the virtual SetCount, so a limited currency at 95 of 100 gains only 5 from a
  // Count of 10.
  Currency->AddTo(Count);
}

void ChestReward::TakeReward() {
  for (std::size_t i = 0; i < Rewards.size(); ++i) {
    if (!Rewards[i])
      throw std::invalid_argument("ChestReward.TakeReward: a reward is not set (got index " +
                                  std::to_string(i) + ")");
    // An element may itself be a chest, whose rewards are all granted before this loop moves on.
    Rewards[i]->TakeReward();
  }
}

void CustomEventReward::TakeReward() {
  Tessel::EventBus::EventManager::Invoke(_eventName);
}

void IntEventReward::TakeReward() {
  if (!_event) throw std::invalid_argument("IntEventReward.TakeReward: no event is set");
  _event->Invoke();
}

void VoidEventReward::TakeReward() {
  if (!_event) throw std::invalid_argument("VoidEventReward.TakeReward: no event is set");
  _event->Invoke();
}

}  // namespace Main::Meta::Economic
