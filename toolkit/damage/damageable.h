#pragma once
// Damageable: hit points, a team and an immortality flag on a scene object.
//
// Every hit goes through DealDamage: it is ignored on an immortal damageable and from the
// damageable's own team (neutral damage hurts every team); otherwise the enemy team's hit sound
// plays, the DamagablesEffect components of the object see the hit, and the points go down through
// SetHP. The hit that brings the points to 0 kills it, once: the enemy team's death sound plays, the
// tracked "Enemy Kills" grows by 1, and OnDeath, the OnDead callbacks and OnDeathDamagable follow.
// It stays dead until ResetHP.
//
// While enabled it is listed in a process-wide registry per team (GetAll, GetAllEnemysOfTeam).
// Editor values come in Settings, given when the component is added; the effects of the object are
// collected on creation, so add them first (or build the object inside a template). Main thread only.

#include <string_view>
#include <vector>

#include "platform/shared/callback_list.h"
#include "toolkit/damage/damage_parameters.h"

namespace Core::Damagables {

class Damageable : public Engine::Component {
 public:
  using Team = Damagables::Team;

  /// The variable tracker key of the enemy kill count.
  static constexpr std::string_view EnemyKillsAnalyticsKey = "Enemy Kills";

  /// The editor values.
  struct Settings {
    Team team = Team::Player;
    /// Damage is ignored, and lowering the points restores them to the maximum.
    bool isImmortal = false;
    int maxHp = 100;
  };

  /// The scene reactions, bound when the object is put together.
  struct Events {
    Engine::CallbackList<> OnDead;
    Engine::CallbackList<> OnTakeDamage;
    Engine::CallbackList<> OnHeal;
  };

  Damageable() = default;
  explicit Damageable(const Settings& settings);

  /// The maximum points. Setting it raises MaxHPChanged with new minus old; the points stay.
  virtual int MAXHp() const { return _maxHp; }
  virtual void SetMAXHp(int value);
  /// The current points, 0 to MAXHp. Setting them: see SetHP.
  virtual int HP() const { return _hp; }
  /// Sets the points: a value above the maximum (or any value on an immortal damageable) becomes the
  /// maximum, a negative one 0. A drop raises TakeDamage with its size, OnTakeDamageGlobal and the
  /// OnTakeDamage callbacks; then the points are stored and OnHPChange and OnTakeDamageGlobal are
  /// raised. Setting the current value does nothing.
  virtual void SetHP(int value);
  /// The direction for a ragdoll, written by other modules.
  virtual Engine::Vector3 RagdollDir() const { return _ragdollDir; }
  virtual void SetRagdollDir(Engine::Vector3 direction) { _ragdollDir = direction; }
  /// The team. Changing it moves an enabled damageable to the new team's list.
  virtual Team CurrentTeam() const { return _team; }
  virtual void SetCurrentTeam(Team team);
  virtual bool IsImmortal() const { return _isImmortal; }
  virtual void SetIsImmortal(bool immortal) { _isImmortal = immortal; }
  /// True from the last reset until death.
  virtual bool IsAlive() const { return _isAlive; }

  /// The hit of `value` points from `team` (see the top of this file).
  virtual void DealDamage(int value, Team team, DamageParameters damageParameters = {});
  /// Adds `value` points, up to the maximum, when `team` is the damageable's own: raises OnHeal and
  /// the OnHeal callbacks first. A dead damageable can be healed but stays dead until ResetHP.
  virtual void Heal(int value, Team team);
  /// Alive again with the maximum points, without events.
  virtual void ResetHP();

  /// Sets the immortality flag.
  void SetImmortal(bool immortal) { SetIsImmortal(immortal); }
  /// A neutral hit of all its points; true when it is not immortal (and so was hit).
  bool TryKill();
  /// Kills it even when immortal: the flag is cleared for the hit and restored after.
  void ForceKill();

  /// Raised with the new points whenever they are stored.
  Engine::CallbackList<int>& OnHPChange() { return _onHpChange; }
  /// Raised with the change of the maximum (new minus old).
  Engine::CallbackList<int>& MaxHPChanged() { return _maxHpChanged; }
  /// Raised with the points lost by a drop.
  Engine::CallbackList<int>& TakeDamage() { return _takeDamage; }
  /// Raised with the amount of a heal.
  Engine::CallbackList<int>& OnHeal() { return _onHeal; }
  /// Raised once, at death.
  Engine::CallbackList<>& OnDeath() { return _onDeath; }
  /// Raised once, at death, after OnDeath and the OnDead callbacks.
  Engine::CallbackList<Damageable&>& OnDeathDamagable() { return _onDeathDamagable; }
  /// The scene's callback lists.
  Events& GetEvents() { return _events; }

  /// Raised with every damageable that is enabled.
  static Engine::CallbackList<Damageable&>& OnCreate();
  /// Raised with every damageable that is disabled.
  static Engine::CallbackList<Damageable&>& OnRemoved();
  /// Raised with a damageable whose points drop, and again whenever its points are stored.
  static Engine::CallbackList<Damageable&>& OnTakeDamageGlobal();

  /// The enabled damageables of `team`, in enabling order; null when none of that team was ever
  /// enabled. The registry's own list: it changes as damageables are enabled and disabled.
  static const std::vector<Damageable*>* GetAll(Team team);
  /// The damageables hostile to `team`: the enemies for Player, the players for Enemy, the players
  /// then the enemies for Neitral. A copy, safe to hold while hits disable damageables. Throws
  /// std::out_of_range naming "team" for a value outside the three teams.
  static std::vector<Damageable*> GetAllEnemysOfTeam(Team team);

 protected:
  /// Collects the effects of the object, resets the points, then calls OnAwake.
  void OnCreated() override;
  /// Joins its team's list, raises OnCreate and binds "Enemy Kills" in the variable tracker.
  void OnEnabled() override;
  /// Leaves its team's list and raises OnRemoved.
  void OnDisabled() override;
  /// A hook for derived kinds, at the end of creation.
  virtual void OnAwake() {}

  /// Whether a hit from `team` would land: not immortal, and neutral or from another team.
  bool IsHitBy(Team team) const;

 private:
  Team _team = Team::Player;
  bool _isImmortal = false;
  int _maxHp = 100;
  Events _events;
  int _hp = 0;
  bool _isAlive = false;
  bool _listed = false;  // in its team's list (enabled)
  std::vector<Engine::Ref<DamagablesEffect>> _damagablesEffects;
  Engine::Vector3 _ragdollDir{0.0f};

  Engine::CallbackList<int> _onHpChange;
  Engine::CallbackList<int> _maxHpChanged;
  Engine::CallbackList<int> _takeDamage;
  Engine::CallbackList<int> _onHeal;
  Engine::CallbackList<> _onDeath;
  Engine::CallbackList<Damageable&> _onDeathDamagable;
};

}  // namespace Core::Damagables
