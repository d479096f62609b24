/*
 * Subscribes one handler to the death event of each listed enemy and lowers the alive count with
 * each death, raising the finish signal when it reaches zero. _followed remembers the
 * subscriptions, so Unfollow can remove them even after the shared list has been cleared or
 * refilled.
 */
#include "gameplay/enemies/enemies_counter.h"

#include "gameplay/enemies/enemy_handler.h"

namespace Quillon::Enemies {

namespace {
using DeathHandler = Engine::Delegate<void()>;
}

void EnemiesCounter::Init() {
  Unfollow();
  const int count = _enemies ? static_cast<int>(_enemies->Count()) : 0;
  if (_enemiesTotalCount) _enemiesTotalCount->SetValue(count);
  if (_enemiesAliveCount) _enemiesAliveCount->SetValue(count);
  if (!_enemies) return;
  for (const Engine::Ref<EnemyHandler>& enemy : *_enemies) {
    if (!enemy) continue;
    enemy->OnDeath().AddListener(DeathHandler::Bind<&EnemiesCounter::HandleEnemyDeath>(this));
    _followed.push_back(enemy);
  }
}

void EnemiesCounter::OnDestroyed() {
  Unfollow();
}

void EnemiesCounter::Unfollow() {
  // Enemies destroyed in the meantime read as empty and are skipped.
  for (const Engine::Ref<EnemyHandler>& enemy : _followed)
    if (enemy) enemy->OnDeath().RemoveListener(DeathHandler::Bind<&EnemiesCounter::HandleEnemyDeath>(this));
  _followed.clear();
}

void EnemiesCounter::HandleEnemyDeath() {
  if (!_enemiesAliveCount) return;
  _enemiesAliveCount->SetValue(_enemiesAliveCount->Value() - 1);
  // With 1 alive, the next death sets 0 and raises the signal.
  if (_enemiesAliveCount->Value() == 0 && _levelFinish) _levelFinish->Raise(true);
}

}  // namespace Quillon::Enemies
