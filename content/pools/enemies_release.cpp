/*
 * Has the spawner release its enemies on each Clear event between creation and destruction, doing
 * nothing when the spawner reference is empty.
 */
#include "content/pools/enemies_release.h"

#include "framework/events/event_manager.h"

namespace Content::Pools {

void EnemiesRelease::OnCreated() {
  EventManager::Add(MainEnumEvent::Clear, Engine::Delegate<void()>::Bind<&EnemiesRelease::Release>(this))
      .AddTo(_dispose);
}

void EnemiesRelease::Release() {
  if (Quillon::Enemies::EnemiesSpawner* spawner = _spawner.Get()) spawner->ReleaseEnemies();
}

}  // namespace Content::Pools
