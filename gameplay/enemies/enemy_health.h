#pragma once
// EnemyHealth: an enemy's hit points and the events of a hit.

#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Quillon::Enemies {

class EnemyHealth : public Engine::Component {
 public:
  /// Current health; FullHealth() from creation on, never below 0.
  int HealthCount() const { return _healthCount; }
  /// The health an enemy of this kind starts with: EnemiesConfig::Health() times the kind's health
  /// scale, rounded.
  int FullHealth() const;
  /// The kind's health scale (1 by default; a tough kind has more). Set it while building the enemy,
  /// before its creation ends; it must be finite and above 0.
  float HealthScale() const { return _healthScale; }
  void SetHealthScale(float scale);
  /// False until health reaches 0; then true for good.
  bool IsDead() const { return _isDead; }

  /// Takes a hit: nothing on a dead enemy; else raises OnTookDamage(damageCount), lowers the health
  /// (to 0 at the least; reaching 0 marks it dead and raises OnDeath), then raises OnHealthChanged.
  void DealDamage(int damageCount);

  /// Back to FullHealth() and alive (an enemy that is reused); raises nothing.
  void Revive() {
    _healthCount = FullHealth();
    _isDead = false;
  }
  /// Raised with the new health after every hit, the killing one included.
  Engine::CallbackList<int>& OnHealthChanged() { return _onHealthChanged; }
  /// Raised with the full damage of every hit, before the health changes.
  Engine::CallbackList<int>& OnTookDamage() { return _onTookDamage; }
  /// Raised once, when the health reaches 0.
  Engine::CallbackList<>& OnDeath() { return _onDeath; }

 protected:
  void OnCreated() override;

 private:
  int _healthCount = 0;
  float _healthScale = 1.0f;
  bool _isDead = false;
  Engine::CallbackList<int> _onHealthChanged;
  Engine::CallbackList<int> _onTookDamage;
  Engine::CallbackList<> _onDeath;
};

}  // namespace Quillon::Enemies
