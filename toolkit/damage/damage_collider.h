#pragma once
// DamageCollider: deals damage to every damageable that touches its object, on trigger entry or on
// a solid contact, pushing it away from the collider.

#include "toolkit/damage/damageable.h"

namespace Misc::Damagables {

class DamageCollider : public Engine::Component {
 public:
  using Team = Core::Damagables::Team;

  /// The editor values.
  struct Settings {
    /// The team the damage comes from.
    Team attachedTeam = Team::Enemy;
    int damageCount = 1;
    /// The power of the push that travels with the hit.
    float force = 1.0f;
  };

  DamageCollider() = default;
  explicit DamageCollider(const Settings& settings)
      : _attachedTeam(settings.attachedTeam), _damageCount(settings.damageCount), _force(settings.force) {}

  /// A hit of the collider's damage at `target`, with a RepulsionParameter pointing from the collider
  /// to the target (zero when they are 1e-5 or closer) and the collider's force.
  void ThrowDamage(Core::Damagables::Damageable& target);

 protected:
  void OnEnabled() override { _isEnable = true; }
  void OnDisabled() override { _isEnable = false; }
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  void TryDamage(Engine::GameObject* other);

  Team _attachedTeam = Team::Enemy;
  int _damageCount = 1;
  float _force = 1.0f;
  bool _isEnable = false;
};

}  // namespace Misc::Damagables
