#pragma once
// What the player hears and sees of a hit, a death and a shot:
//   EnemyFeel  on an enemy: "EnemyHit" and a short white flash of its body at every hit, "EnemyDie"
//              when it dies. A reused enemy starts unflashed.
//   ShotFeel   on a shot streak: "Shot" and a muzzle flash that stays where the shot left for a
//              moment each time the streak is shown.
// Both work only while they have something to show: between flashes they are disabled.

#include "gameplay/enemies/enemy_health.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Content::Templates {

class EnemyFeel : public Engine::Component {
 public:
  /// Seconds the body shows white after a hit (scaled time).
  static constexpr float kFlashSeconds = 0.09f;

  EnemyFeel(Quillon::Enemies::EnemyHealth& health, Engine::ShapeRenderer& body)
      : _health(&health), _body(&body) {}
  /// Whether the body shows the hit's flash now.
  bool Flashing() const { return _flashLeft > 0.0f; }

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void HandleHit(int damage);
  void HandleDeath();
  void Restore();

  Engine::Ref<Quillon::Enemies::EnemyHealth> _health;
  Engine::Ref<Engine::ShapeRenderer> _body;
  float _flashLeft = 0.0f;
  bool _listening = false;
};

class ShotFeel : public Engine::Component {
 public:
  /// Seconds the muzzle flash shows (scaled time).
  static constexpr float kFlashSeconds = 0.07f;

  explicit ShotFeel(Engine::GameObject& flash) : _flash(&flash) {}

 protected:
  void OnEnabled() override;
  void OnFrame() override;

 private:
  Engine::Ref<Engine::GameObject> _flash;
  Engine::Vector3 _muzzle{0.0f};
  float _flashLeft = 0.0f;
};

}  // namespace Content::Templates
