/*
 * Puts hit points between an enemy's arrival and the base's collapse. The arrival handler only
 * deals damage, and the collapse hangs on the death event, so whatever prevents or causes the
 * death does the same for the collapse.
 */
#include "content/templates/base_damageable.h"

#include <stdexcept>

#include "framework/core/player.h"
#include "gameplay/towers/player_base.h"
#include "platform/scene/game_object.h"
#include "toolkit/damage/damageable.h"

namespace Content::Templates {

namespace {

using Core::Damagables::Damageable;
using Core::Damagables::Team;

/// The base's hit points: one enemy inside is enough, as the game's rules have it.
constexpr int kBasePoints = 1;

}  // namespace

void AddBaseDamageable(Engine::GameObject& root) {
  // The PlayerBase must be added before this call; without it the build stops here, before
  // anything is attached.
  auto* base = root.GetComponent<Quillon::Towers::PlayerBase>();
  if (base == nullptr)
    throw std::logic_error("AddBaseDamageable: the object carries no PlayerBase (got " + root.Name() + ")");
  auto& damageable =
      root.AddComponent<Damageable>(Damageable::Settings{.team = Team::Player, .maxHp = kBasePoints});
  root.AddComponent<Main::Game::Player>().SetDamageable(&damageable);
  // The handler keeps a checked reference, so an arrival after the damageable is gone does
  // nothing.
  Engine::Ref<Damageable> target(damageable);
  base->SetEnemyReachedHandler([target] {
    if (target) target->DealDamage(1, Team::Enemy);
  });
  damageable.OnDeath().AddListener(
      Engine::CallbackList<>::Callback::Bind<&Quillon::Towers::PlayerBase::Collapse>(base));
}

}  // namespace Content::Templates
