/*
 * Runs a damageable's registry entry, its points and its death. The per-team lists and the global
 * callback lists sit in one process-wide Registry, which OnEnabled and OnDisabled keep in step
 * with the scene. DealDamage and Heal compute a new total in 64 bits and pass it to SetHP, which
 * clamps it and raises the change events; DealDamage then reads the points back to decide on
 * death.
 */
#include "toolkit/damage/damageable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>

#include "audio/core/sound_player.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/core/process_state.h"
#include "platform/scene/game_object.h"

namespace Core::Damagables {

namespace {

using Main::SoundSystem::Core::SoundPlayer;

// The pointers in byTeam own nothing; an entry is meant to last only from its damageable's
// OnEnabled to its OnDisabled.
struct Registry {
  std::map<Team, std::vector<Damageable*>> byTeam;
  Engine::CallbackList<Damageable&> onCreate;
  Engine::CallbackList<Damageable&> onRemoved;
  Engine::CallbackList<Damageable&> onTakeDamageGlobal;
};

Registry& State() {
  return Engine::ProcessState<Registry>();
}

void Unlist(Damageable& damageable, Team team) {
  auto it = State().byTeam.find(team);
  if (it == State().byTeam.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), &damageable), list.end());
}

/// `a - b` or `a + b` held within the int range, so no hit or heal wraps the points around.
int Saturate(std::int64_t value) {
  // With 5 points, a hit of -2147483647 gives 2147483652, which is held at 2147483647; the same
  // sum in int would overflow, which is undefined behaviour.
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Damageable::Damageable(const Settings& settings)
    : _team(settings.team), _isImmortal(settings.isImmortal), _maxHp(settings.maxHp) {}

void Damageable::OnCreated() {
  for (DamagablesEffect* effect : gameObject().GetComponents<DamagablesEffect>())
    _damagablesEffects.emplace_back(effect);
  ResetHP();
  // Runs last, so a derived class finds the effects collected and the points full.
  OnAwake();
}

void Damageable::OnEnabled() {
  State().byTeam[_team].push_back(this);
  _listed = true;
  State().onCreate.Invoke(*this);
  Main::Meta::Analytics::VariableTracker::BindKey(EnemyKillsAnalyticsKey);
}

void Damageable::OnDisabled() {
  Unlist(*this, _team);
  _listed = false;
  State().onRemoved.Invoke(*this);
}

void Damageable::SetCurrentTeam(Team team) {
  if (team == _team) return;
  // Only an enabled damageable is listed; a disabled one joins its new team's list when enabled.
  if (_listed) {
    // _team still names the old list here, which is why it is overwritten only after the move.
    Unlist(*this, _team);
    State().byTeam[team].push_back(this);
  }
  _team = team;
}

void Damageable::SetMAXHp(int value) {
  const int old = _maxHp;
  _maxHp = value;
  _maxHpChanged.Invoke(Saturate(std::int64_t{value} - old));
}

void Damageable::SetHP(int value) {
  if (value == _hp) return;
  // With a maximum of 100, 130 becomes 100 and -20 becomes 0 on the next line; an immortal
  // damageable gets 100 for either.
  int points = value > _maxHp || _isImmortal ? _maxHp : value;
  points = std::max(points, 0);
  const int old = _hp;
  // The drop events go out before _hp is stored, so their listeners still read the old points: on
  // a drop from 100 to 70 TakeDamage carries 30 while HP() gives 100.
  if (points < old) {
    _takeDamage.Invoke(old - points);
    State().onTakeDamageGlobal.Invoke(*this);
    _events.OnTakeDamage.Invoke();
  }
  _hp = points;
  _onHpChange.Invoke(points);
  // Raised again for every stored value, heals included: global listeners refresh on either.
  State().onTakeDamageGlobal.Invoke(*this);
}

bool Damageable::IsHitBy(Team team) const {
  return !_isImmortal && (team == Team::Neitral || team != _team);
}

void Damageable::DealDamage(int value, Team team, DamageParameters damageParameters) {
  if (!IsHitBy(team)) return;
  if (_team == Team::Enemy) SoundPlayer::PlaySoundFx("EnemyHit");
  for (const auto& effect : _damagablesEffects)
    if (effect) effect->TakeDamage(value, team, damageParameters);
  SetHP(Saturate(std::int64_t{HP()} - value));
  // SetHP has already clamped the total, so death is a test for exactly 0: a hit of 25 on 10
  // points gives -15, stored as 0. A further hit at 0 finds _isAlive false and stops here.
  if (HP() != 0 || !_isAlive) return;
  // Marked dead before anyone hears of it, so a listener that hits again cannot kill it twice.
  _isAlive = false;
  if (_team == Team::Enemy) {
    SoundPlayer::PlaySoundFx("EnemyDie");
    Main::Meta::Analytics::VariableTracker::AddValue(EnemyKillsAnalyticsKey, 1);
  }
  _onDeath.Invoke();
  _events.OnDead.Invoke();
  _onDeathDamagable.Invoke(*this);
}

void Damageable::Heal(int value, Team team) {
  if (team != _team) return;
  _onHeal.Invoke(value);
  _events.OnHeal.Invoke();
  SetHP(Saturate(std::int64_t{HP()} + value));
}

void Damageable::ResetHP() {
  _isAlive = true;
  _hp = _maxHp;
}

bool Damageable::TryKill() {
  DealDamage(HP(), Team::Neitral);
  return !IsImmortal();
}

void Damageable::ForceKill() {
  const bool immortal = IsImmortal();
  // Both IsHitBy and SetHP consult the flag: the first would refuse the hit, and the second would
  // turn its 0 into the maximum.
  SetIsImmortal(false);
  TryKill();
  SetIsImmortal(immortal);
}

Engine::CallbackList<Damageable&>& Damageable::OnCreate() {
  return State().onCreate;
}
Engine::CallbackList<Damageable&>& Damageable::OnRemoved() {
  return State().onRemoved;
}
Engine::CallbackList<Damageable&>& Damageable::OnTakeDamageGlobal() {
  return State().onTakeDamageGlobal;
}

const std::vector<Damageable*>* Damageable::GetAll(Team team) {
  // Uses find rather than operator[], so asking creates no entry. A list that has emptied again
  // comes back as an empty vector, not null.
  auto it = State().byTeam.find(team);
  return it == State().byTeam.end() ? nullptr : &it->second;
}

std::vector<Damageable*> Damageable::GetAllEnemysOfTeam(Team team) {
  std::vector<Damageable*> out;
  auto append = [&out](Team listed) {
    if (const auto* list = GetAll(listed)) out.insert(out.end(), list->begin(), list->end());
  };
  switch (team) {
    case Team::Player:
      append(Team::Enemy);
      break;
    case Team::Enemy:
      append(Team::Player);
      break;
    case Team::Neitral:
      append(Team::Player);
      append(Team::Enemy);
      break;
    default:
      throw std::out_of_range(fmt::format("Damageable.GetAllEnemysOfTeam: team is out of range (got {})",
                                          static_cast<int>(team)));
  }
  return out;
}

}  // namespace Core::Damagables
