#pragma once
// EnemiesCounter: counts the living enemies and declares the level won when the last one dies.
// Scene binding: Init on the enemies-spawned signal (after Spawn has filled the list).

#include <memory>
#include <vector>

#include "gameplay/enemies/enemies_collection.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/shared_value.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Enemies {

class EnemyHandler;

class EnemiesCounter : public Engine::Component {
 public:
  /// Sets the total, then the alive count, to the number of enemies in the list, and follows the
  /// death of each. Calling it again first drops the enemies it followed before, so no death counts
  /// twice.
  void Init();

  const std::shared_ptr<EnemiesCollection>& Enemies() const { return _enemies; }
  void SetEnemies(std::shared_ptr<EnemiesCollection> enemies) { _enemies = std::move(enemies); }
  const std::shared_ptr<Engine::SharedInt>& EnemiesTotalCount() const { return _enemiesTotalCount; }
  void SetEnemiesTotalCount(std::shared_ptr<Engine::SharedInt> value) {
    _enemiesTotalCount = std::move(value);
  }
  const std::shared_ptr<Engine::SharedInt>& EnemiesAliveCount() const { return _enemiesAliveCount; }
  void SetEnemiesAliveCount(std::shared_ptr<Engine::SharedInt> value) {
    _enemiesAliveCount = std::move(value);
  }
  /// The level-finish signal: raised with true when the alive count reaches 0.
  const std::shared_ptr<Engine::SignalEvent<bool>>& LevelFinish() const { return _levelFinish; }
  void SetLevelFinish(std::shared_ptr<Engine::SignalEvent<bool>> event) { _levelFinish = std::move(event); }

 protected:
  /// Stops following every enemy.
  void OnDestroyed() override;

 private:
  void HandleEnemyDeath();
  void Unfollow();

  std::shared_ptr<EnemiesCollection> _enemies;
  std::shared_ptr<Engine::SharedInt> _enemiesTotalCount;
  std::shared_ptr<Engine::SharedInt> _enemiesAliveCount;
  std::shared_ptr<Engine::SignalEvent<bool>> _levelFinish;
  std::vector<Engine::Ref<EnemyHandler>> _followed;
};

}  // namespace Quillon::Enemies
