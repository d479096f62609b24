#pragma once
// QuestsUpdater: ticks the quests for the whole run. While enabled it calls QuestManager::Tick every
// UpdateQuestsTime seconds of scaled time with the game time that passed since the previous tick (the
// first counted from clock 0); a paused game clock holds it.

#include "platform/routines/routine.h"
#include "platform/scene/component.h"

namespace Engine {
class World;
}

namespace Main::Meta::Quests {

class QuestsUpdater : public Engine::Component {
 public:
  /// The name of the object it lives on.
  static constexpr const char* kObjectName = "Quests Updater";

  /// When quests are on (MetaGameConfig::EnableQuests), creates the "Quests Updater" object in
  /// `world` with this component and keeps it across scene loads. Run before the first scene.
  static void CreateAtStartUp(Engine::World& world);

 protected:
  void OnEnabled() override;

 private:
  Engine::Routine Update();
};

}  // namespace Main::Meta::Quests
