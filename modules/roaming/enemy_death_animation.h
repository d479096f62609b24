#pragma once
// EnemyDeathAnimation: how a roaming enemy dies. On its enemy's death (Dead with Die) the body gets
// the death material, falls as a ragdoll thrown along the damageable's RagdollDir, the main collider
// and the shadow go off; after AIConfig::CorpseTime seconds and once the ragdoll has settled (its
// centre body slower than MINVelocity) the ragdoll goes inactive, the object sinks to DisposeYPoint
// over DisposeTime seconds, and the enemy is destroyed.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Collider;
class GameObject;
class Renderer;
}  // namespace Engine

namespace Misc::Physic {
class Ragdoll;
}

namespace Misc::Enemies {

class Enemy;
enum class DeathState : int;

class EnemyDeathAnimation : public Engine::Component {
 public:
  /// The editor values; `disableShadowByDeath` is the shadow's object.
  struct Settings {
    Engine::Ref<Enemy> enemy;
    Engine::Ref<Engine::Collider> mainEnemyCollider;
    Engine::Ref<Engine::Renderer> rendererToChangeMaterial;
    Engine::Ref<Engine::GameObject> disableShadowByDeath;
  };

  EnemyDeathAnimation() = default;
  explicit EnemyDeathAnimation(Settings settings) : _settings(std::move(settings)) {}

  /// True from the start of the sinking until the enemy is destroyed.
  bool IsSinking() const { return _sinking; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnDead(DeathState state);
  Engine::Routine LieAndSink();

  Settings _settings;
  Engine::Ref<Misc::Physic::Ragdoll> _ragdoll;
  bool _subscribed = false;
  bool _sinking = false;
};

}  // namespace Misc::Enemies
