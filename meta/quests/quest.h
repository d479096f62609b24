#pragma once
// Quest: an asset that asks the player to reach a goal on a tracked variable within a lifetime, for a
// reward. Its asset name without folders identifies it in stored data ("Quests/KillEnemies" is
// "KillEnemies"); it is loaded from QuestsConfig's ScriptablesResourcesPath by that name.

#include <memory>
#include <string>

#include "meta/economy/reward.h"
#include "meta/quests/complete_type.h"
#include "meta/quests/life_time.h"
#include "meta/tracker/tracking_variable.h"
#include "platform/resources/assets.h"

namespace Main::Meta::Quests {

class Quest : public Engine::Asset {
 public:
  std::string HeaderName;
  std::string Description;
  /// How progress is measured; null counts as never done.
  std::shared_ptr<ICompleteType> CompletionType;
  Analytics::TrackingVariable AttachedVariable;
  /// Granted when the player collects the finished quest; may be null.
  std::shared_ptr<Economic::IReward> Reward;
  /// Every quest has one (Infinity: no limit); the constructor supplies Infinity.
  std::shared_ptr<ILifeTime> LifeTime = std::make_shared<Infinity>();

  /// The asset name without its folders.
  std::string AssetName() const;
  /// LifeTime as a counted lifetime, or null.
  CountedLifeTime* Counted() const { return dynamic_cast<CountedLifeTime*>(LifeTime.get()); }

  QUILLON_SERIALIZABLE(Quest, Engine::Asset, HeaderName, Description, CompletionType, AttachedVariable,
                       Reward, LifeTime)
};

}  // namespace Main::Meta::Quests
