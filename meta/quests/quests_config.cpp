/*
 * Tests pool membership by asset address, so an equal copy of a quest does not count.
 */
#include "meta/quests/quests_config.h"

namespace Main::Meta::Quests {

bool QuestsKindInfo::Contains(const Quest* quest) const {
  if (quest == nullptr) return false;
  for (const auto& entry : Quests)
    if (entry && entry.Get().get() == quest) return true;
  return false;
}

}  // namespace Main::Meta::Quests
