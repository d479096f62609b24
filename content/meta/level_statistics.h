#pragma once
// LevelStatistics: feeds the variable tracker with what happens in a level, for quests and unlocks.
// It lives on the level's root (beside its LevelContext) and counts:
//   "Enemy Kills"      +1 for every enemy that dies (the alive count going down);
//   "Grenades Thrown"  +1 when the level's grenade is thrown;
//   "Roads Drawn"      +1 when a road is finished and the enemies' path built.

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Content::Level {
class LevelContext;
}

namespace Content::Meta {

class LevelStatistics final : public Engine::Component {
 public:
  static constexpr std::string_view kEnemyKills = "Enemy Kills";
  static constexpr std::string_view kGrenadesThrown = "Grenades Thrown";
  static constexpr std::string_view kRoadsDrawn = "Roads Drawn";

 protected:
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void AliveChanged(const int& alive);
  void PathBuilt();

  Engine::Ref<Level::LevelContext> _context;
  int _alive = 0;
  bool _grenadeCounted = false;
};

}  // namespace Content::Meta
