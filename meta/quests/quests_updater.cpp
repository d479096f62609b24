/*
 * Drives the quest ticks from an endless routine on an object that outlives scene loads. Start-up
 * creates that object only when quests are enabled, and enabling the component starts the routine.
 */
#include "meta/quests/quests_updater.h"

#include "meta/daily/meta_game_config.h"
#include "meta/quests/quest_manager.h"
#include "meta/quests/quests_config.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace Main::Meta::Quests {

void QuestsUpdater::CreateAtStartUp(Engine::World& world) {
  if (!MetaGameConfig::Instance().EnableQuests()) return;
  Engine::GameObject& object = world.CreateObject(kObjectName);
  object.AddComponent<QuestsUpdater>();
  world.DontDestroyOnLoad(object);
}

void QuestsUpdater::OnEnabled() {
  (void)StartRoutine(Update());
}

Engine::Routine QuestsUpdater::Update() {
  double previous = 0.0;
  for (;;) {
    // The interval is read again on each pass, so a changed setting applies from the next wait.
    co_await Engine::WaitForSeconds{QuestsConfig::Instance().UpdateQuestsTime};
    const double now = world().Clocks().Now();
    // Passes the measured time rather than the configured interval, so a wait that overruns loses
    // no game time.
    QuestManager::Tick(static_cast<float>(now - previous));
    previous = now;
  }
}

}  // namespace Main::Meta::Quests
