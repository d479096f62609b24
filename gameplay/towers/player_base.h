#pragma once
// PlayerBase: the player's base at the road's end. It shoots like a tower, with one gun or several
// (all at the same target), and the first living enemy that walks into its trigger volume destroys it
// and loses the level: "IsDestroyed" is set and the level-finish signal is raised with false, once.
// A base that guards itself in another way (with hit points) takes an enemy-reached handler instead:
// every living enemy that walks in calls it, and the base falls only when Collapse is called.
// It keeps shooting until the stop-shooting signal disables it.

#include <memory>
#include <vector>

#include "gameplay/towers/enemy_collide_trigger.h"
#include "gameplay/towers/single_tower.h"
#include "gameplay/towers/tower_animators.h"
#include "gameplay/towers/tower_base.h"
#include "platform/core/delegate.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Towers {

class PlayerBase : public TowerBase {
 public:
  /// Whether the base has fallen (a living enemy reached it, or Collapse was called).
  bool IsDestroyed() const { return _isDestroyed; }
  /// Ruins the base, once: "IsDestroyed" is set and the level-finish signal is raised with false.
  void Collapse();
  /// Called for every living enemy that walks in while the base stands, in place of the ruin; empty
  /// (the default): the first one ruins the base.
  void SetEnemyReachedHandler(Engine::Delegate<void()> handler) { _enemyReached = std::move(handler); }

  /// The trigger volume (found on this object or below on creation when unset).
  EnemyCollideTrigger* CollideTrigger() const { return _enemyCollideTrigger.Get(); }
  void SetCollideTrigger(EnemyCollideTrigger* trigger) { _enemyCollideTrigger = trigger; }
  /// The ruin animation (found on this object or below on creation when unset).
  PlayerBaseAnimator* BaseAnimator() const { return _baseAnimator.Get(); }
  void SetBaseAnimator(PlayerBaseAnimator* animator) { _baseAnimator = animator; }
  /// The guns, in firing order (every SingleTower on this object or below on creation when empty).
  std::vector<SingleTower*> Guns() const;
  void SetGuns(const std::vector<SingleTower*>& guns);
  /// The level-finish signal (true = won, false = lost), shared with the enemies counter.
  const std::shared_ptr<Engine::SignalEvent<bool>>& LevelFinish() const { return _levelFinish; }
  void SetLevelFinish(std::shared_ptr<Engine::SignalEvent<bool>> signal) { _levelFinish = std::move(signal); }

 protected:
  void OnCreated() override;
  void OnAwake() override;
  void OnDestroyed() override;
  void StartShoot(Enemies::EnemyHandler& enemy) override;
  void StopShoot() override;
  void DisableShoot() override;

 private:
  void HandleEnemyCollide();

  Engine::Ref<EnemyCollideTrigger> _enemyCollideTrigger;
  Engine::Ref<PlayerBaseAnimator> _baseAnimator;
  std::vector<Engine::Ref<SingleTower>> _singleTower;
  std::shared_ptr<Engine::SignalEvent<bool>> _levelFinish;
  Engine::Delegate<void()> _enemyReached;
  bool _isDestroyed = false;
};

}  // namespace Quillon::Towers
