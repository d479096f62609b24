#pragma once
// ArenaGrenade: the thrown ball. It explodes on its first solid contact, or after its fuse: every
// enemy damageable within the blast radius is hit by the player's team and, when the hit kills it,
// falls as a ragdoll thrown away from the blast.

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Content::Arena {

class ArenaGrenade : public Engine::Component {
 public:
  ArenaGrenade(float radius, int damage) : _radius(radius), _damage(damage) {}

  /// Raised with the blast's centre and the number of enemies it killed.
  Engine::CallbackList<Engine::Vector3, int> Exploded;

 protected:
  void OnEnabled() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  void Explode();
  Engine::Routine Fuse();

  float _radius;
  int _damage;
  bool _exploded = false;
};

}  // namespace Content::Arena
