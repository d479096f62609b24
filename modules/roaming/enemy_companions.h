#pragma once
// The small companions of a roaming enemy: its health bar, the tower enemy's animator, the skill
// effect shown after death, and the animator of the running and attacking enemies.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Core::Damagables {
class Damageable;
}
namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine
namespace Main::UI {
class Progressbar;
}
namespace Misc::Physic {
class Ragdoll;
}

namespace Misc::Enemies {

class Enemy;
enum class DeathState : int;

/// Shows its damageable's points on the Progressbar of the same object, from its first frame on.
class DamagableProgressBar : public Engine::Component {
 public:
  explicit DamagableProgressBar(Engine::Ref<Core::Damagables::Damageable> damagable)
      : _damagable(std::move(damagable)) {}

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  void Show(int hp);

  Engine::Ref<Core::Damagables::Damageable> _damagable;
  Engine::Ref<Main::UI::Progressbar> _progressbar;
  bool _subscribed = false;
};

/// A tower enemy's animator: off from the first frame until the enemy dies, then it plays "Lose".
class EnemyTowerAnimator : public Engine::Component {
 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void OnDead(DeathState state);

  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<Enemy> _enemy;
};

/// A skill effect hidden until AIConfig::StartSkillVFXDelay seconds after the enemy died.
class SkillVFX : public Engine::Component {
 public:
  SkillVFX(Engine::Ref<Enemy> enemy, Engine::Ref<Engine::GameObject> vfx)
      : _enemy(std::move(enemy)), _vfx(std::move(vfx)) {}

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnDead(DeathState state);
  Engine::Routine ShowLater();

  Engine::Ref<Enemy> _enemy;
  Engine::Ref<Engine::GameObject> _vfx;
};

}  // namespace Misc::Enemies

namespace Bramble::Visual::Other {

/// Mille: melee; Range: ranged.
enum class AttackType : int { Mille = 0, Range = 1 };

/// The running and attacking animations of a roaming enemy ("Idle", "Run", "Attack", "Attack mode").
class EnemyAnimator : public Engine::Component {
 public:
  EnemyAnimator(Engine::Ref<Misc::Enemies::Enemy> enemy, Engine::Ref<Engine::GameObject> rangeOfAttack,
                AttackType typeOfAttack)
      : _enemy(std::move(enemy)), RangeOfAttack(std::move(rangeOfAttack)), TypeOfAttack(typeOfAttack) {}

  /// Animation events of the attack clips.
  void A_BossStartAttack();
  void A_BossAttack() {}
  void A_BossEndAttackAnimation();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  void OnAttack();
  void OnDead(Misc::Enemies::DeathState state);
  void StartRun();

  Engine::Ref<Misc::Enemies::Enemy> _enemy;

 public:
  /// Shown while a ranged attack is aimed; may be empty.
  Engine::Ref<Engine::GameObject> RangeOfAttack;
  AttackType TypeOfAttack = AttackType::Mille;

 private:
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<Misc::Physic::Ragdoll> _ragdoll;
  int _attackId = 0;
  int _runId = 0;
  int _attackModeId = 0;
  bool _subscribed = false;
};

}  // namespace Bramble::Visual::Other
