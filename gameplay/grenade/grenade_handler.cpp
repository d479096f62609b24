/*
 * Flies the grenade to the aim marker and runs the blast when the jump tween completes. The blast
 * takes its centre from the grenade's own position, so damage is dealt and the effect detached
 * before the object is destroyed. Radius, damage and force are read from the config at the blast,
 * not at the throw.
 */
#include "gameplay/grenade/grenade_handler.h"

#include <stdexcept>
#include <vector>

#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/grenade/grenade_config.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"

namespace Quillon::Grenade {

void GrenadeHandler::SetDamageLayer(int layer) {
  // The index becomes a shift count in DealDamage. A rejected value leaves the old layer in place.
  if (layer < 0 || layer > 31)
    throw std::invalid_argument("GrenadeHandler.SetDamageLayer: the layer must be 0 to 31 (got " +
                                std::to_string(layer) + ")");
  _damageLayer = layer;
}

void GrenadeHandler::Throw(Engine::Transform& aimArea) {
  const GrenadeConfig& config = GrenadeConfig::Instance();
  _isThrown = true;
  _aimArea = &aimArea.gameObject();
  Engine::DoJump(transform(), aimArea.Position(), config.JumpPower(), 1, config.JumpDuration())
      .OnComplete([self = Engine::Ref<GrenadeHandler>(this)] {
        // The callback holds a Ref instead of a bare this, so a completion after the grenade's
        // destruction does nothing.
        if (self) self->Blast();
      });
}

void GrenadeHandler::Blast() {
  if (Engine::GameObject* aim = _aimArea.Get()) aim->SetActive(false);
  DealDamage();
  if (Engine::GameObject* effect = _explosionEffect.Get()) {
    effect->SetActive(true);
    // Unparented before the Destroy below, which would otherwise take the child effect with it.
    effect->transform().SetParent(nullptr, true);
  }
  world().Destroy(gameObject());
}

void GrenadeHandler::DealDamage() {
  const GrenadeConfig& config = GrenadeConfig::Instance();
  const Engine::Vector3 epicenter = transform().Position();
  // The mask has a single bit set: layer 8 gives 1 << 8 = 256.
  const std::vector<Engine::Collider*> hits = world().System<Engine::PhysicsWorld>().OverlapSphere(
      epicenter, config.Radius(), Engine::LayerMask{1} << _damageLayer);
  // The enemies are taken first: a hit's reactions (a death, the end of the level) run before the next one.
  std::vector<Engine::Ref<Enemies::EnemyHandler>> enemies;
  for (Engine::Collider* collider : hits)
    if (auto* enemy = collider->gameObject().GetComponent<Enemies::EnemyHandler>())
      enemies.emplace_back(enemy);
  // Each Ref is tested just before its hit, because an earlier hit's reactions may have destroyed
  // that enemy.
  for (const auto& enemy : enemies)
    if (enemy)
      enemy->DealExplosiveDamage(config.Damage(), config.ExplosionForce(), epicenter, config.Radius());
}

}  // namespace Quillon::Grenade
