#pragma once
// Rewards: effects that are granted. A field of type IReward holds any one kind, stored with its
// "$type"; arrays of rewards may mix kinds.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/game_event.h"
#include "meta/economy/currency.h"
#include "platform/json/json.h"
#include "platform/resources/assets.h"

namespace Main::Meta::Economic {

class IReward : public Engine::Serializable {
 public:
  /// Grants the reward.
  virtual void TakeReward() = 0;
};

/// `Count` more of `Currency` (the currency's clamping applies). Throws std::invalid_argument when no
/// currency is set.
class CurrencyReward final : public IReward {
 public:
  Engine::AssetRef<::Main::Meta::Economic::Currency> Currency;
  int Count = 0;

  void TakeReward() override;

  /// Count 0 or more: a reward never takes.
  void Validate() const override { Engine::CheckRange("Count", Count, 0, std::numeric_limits<int>::max()); }

  QUILLON_SERIALIZABLE(CurrencyReward, IReward, Currency, Count)
};

/// Several rewards granted in order. An unset element throws std::invalid_argument when reached.
class ChestReward final : public IReward {
 public:
  std::vector<std::shared_ptr<IReward>> Rewards;

  void TakeReward() override;

  QUILLON_SERIALIZABLE(ChestReward, IReward, Rewards)
};

/// Raises the bus's no-argument event `_eventName`.
class CustomEventReward final : public IReward {
 public:
  const std::string& EventName() const { return _eventName; }
  void SetEventName(std::string name) { _eventName = std::move(name); }

  void TakeReward() override;

 private:
  std::string _eventName;

  QUILLON_SERIALIZABLE(CustomEventReward, IReward, _eventName)
};

/// Raises an IntEvent asset with the value stored in that asset. Throws std::invalid_argument when no
/// event is set.
class IntEventReward final : public IReward {
 public:
  const Engine::AssetRef<Tessel::GameEvents::IntEvent>& Event() const { return _event; }
  void SetEvent(Engine::AssetRef<Tessel::GameEvents::IntEvent> event) { _event = std::move(event); }

  void TakeReward() override;

 private:
  Engine::AssetRef<Tessel::GameEvents::IntEvent> _event;

  QUILLON_SERIALIZABLE(IntEventReward, IReward, _event)
};

/// Raises a VoidEvent asset. Throws std::invalid_argument when no event is set.
class VoidEventReward final : public IReward {
 public:
  const Engine::AssetRef<Tessel::GameEvents::VoidEvent>& Event() const { return _event; }
  void SetEvent(Engine::AssetRef<Tessel::GameEvents::VoidEvent> event) { _event = std::move(event); }

  void TakeReward() override;

 private:
  Engine::AssetRef<Tessel::GameEvents::VoidEvent> _event;

  QUILLON_SERIALIZABLE(VoidEventReward, IReward, _event)
};

}  // namespace Main::Meta::Economic
