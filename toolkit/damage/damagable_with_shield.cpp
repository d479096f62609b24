/*
 * Turns incoming hits into single points separated by a timed shield. The routine handle is the
 * shield's whole state: DealDamage stores it, Shield clears it when the time is up, and
 * ResetShield stops it early on a level load or on disabling.
 */
#include "toolkit/damage/damagable_with_shield.h"

#include "framework/levels/level_manager.h"
#include "platform/scene/game_object.h"

namespace Misc::Damagables {

namespace {
using LoadedHandler = Engine::CallbackList<>::Callback;
}  // namespace

void DamagableWithShield::OnAwake() {
  ShowVisual(false);
}

void DamagableWithShield::OnEnabled() {
  Damageable::OnEnabled();
  Main::Levels::LevelManager::LevelLoaded().AddListener(
      LoadedHandler::Bind<&DamagableWithShield::ResetShield>(this));
}

void DamagableWithShield::OnDisabled() {
  Damageable::OnDisabled();
  Main::Levels::LevelManager::LevelLoaded().RemoveListener(
      LoadedHandler::Bind<&DamagableWithShield::ResetShield>(this));
  ResetShield();
}

void DamagableWithShield::DealDamage(int value, Team team,
                                     Core::Damagables::DamageParameters damageParameters) {
  (void)value;
  if (IsShielded()) return;
  // A hit that does not land (own team, immortal) raises no shield.
  const bool lands = IsHitBy(team);
  Damageable::DealDamage(1, team, damageParameters);
  // IsAlive is read after the base call, so a killing hit starts no shield: from 2 points a hit
  // leaves 1 and raises it, while the next one to land leaves 0 and does not.
  if (lands && IsAlive()) _shieldTimer = StartRoutine(Shield());
}

Engine::Routine DamagableWithShield::Shield() {
  ShowVisual(true);
  co_await Engine::WaitForSeconds{_duration};
  ShowVisual(false);
  _shieldTimer = {};
}

void DamagableWithShield::ResetShield() {
  ShowVisual(false);
  if (_shieldTimer) StopRoutine(_shieldTimer);
  // A stopped routine does not reach its own last line, so the handle is cleared here too.
  _shieldTimer = {};
}

void DamagableWithShield::ShowVisual(bool shown) {
  if (Engine::GameObject* visual = _shieldVisual.Get()) visual->SetActive(shown);
}

}  // namespace Misc::Damagables
