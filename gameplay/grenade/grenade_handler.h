#pragma once
// GrenadeHandler: the grenade in flight and its blast.
//
// Throw hops the grenade to the aim marker; when it lands, the blast runs, in this order: the aim
// marker is deactivated; every collider on the damage layer that overlaps a sphere of
// GrenadeConfig::Radius() around the grenade whose object carries an EnemyHandler gets
// DealExplosiveDamage(Damage, ExplosionForce, grenade position, Radius) — the same damage whatever the
// distance, and colliders without an enemy are skipped; the explosion effect is activated and
// detached, staying where it is in the world (it must play and clean itself up); the grenade's object
// is destroyed.

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Quillon::Grenade {

class GrenadeHandler : public Engine::Component {
 public:
  /// A jump tween of the grenade from where it is to `aimArea`'s world position now, rising
  /// GrenadeConfig::JumpPower() in one hop over JumpDuration() seconds of scaled time, with the
  /// tweening library's default ease; the blast runs on completion.
  void Throw(Engine::Transform& aimArea);
  /// Whether Throw has been called.
  bool IsThrown() const { return _isThrown; }

  /// The explosion's object: a child of the grenade, inactive until the blast.
  Engine::GameObject* ExplosionEffect() const { return _explosionEffect.Get(); }
  void SetExplosionEffect(Engine::GameObject* effect) { _explosionEffect = effect; }
  /// Physics layer index of enemies for the blast query, 0 to 31; throws std::invalid_argument
  /// outside that.
  int DamageLayer() const { return _damageLayer; }
  void SetDamageLayer(int layer);

 private:
  void Blast();
  void DealDamage();

  Engine::Ref<Engine::GameObject> _explosionEffect;
  int _damageLayer = 0;
  Engine::Ref<Engine::GameObject> _aimArea;
  bool _isThrown = false;
};

}  // namespace Quillon::Grenade
