#pragma once
// CloseCombatEnemy: hits its target within reach at a fixed rhythm.
//
// Enabling it, and each StartAttack(), starts an attack routine that for ever waits
// `delayBetweenAttack` seconds and then, when the target lies closer than `rangeToAttack` and the
// attacker's own damageable is alive, deals `damage` with the attacker's team and raises the enemy's
// OnAttack. The first hit so comes one delay after enabling. Without a target it waits.

#include "modules/roaming/roaming_targets.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Misc::Enemies {

class Enemy;

class CloseCombatEnemy : public Engine::Component {
 public:
  /// The editor values; `damagable` is whose team attacks (and whose life allows it).
  struct Settings {
    TargetType target = TargetType::Player;
    int damage = 10;
    float delayBetweenAttack = 0.5f;
    float rangeToAttack = 1.5f;
    Engine::Ref<Core::Damagables::Damageable> damagable;
  };

  CloseCombatEnemy() = default;
  explicit CloseCombatEnemy(Settings settings) : _settings(std::move(settings)) {}

  /// Starts one more attack routine (meant for scene bindings).
  void StartAttack();
  /// The damageable attacked; null when there is none. Throws std::out_of_range for an unknown type.
  Core::Damagables::Damageable* FindTarget() const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  Engine::Routine AttackForEver();

  Settings _settings;
  Engine::Ref<Enemy> _enemy;
};

}  // namespace Misc::Enemies
