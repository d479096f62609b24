#pragma once
// Builders of the enemy and damage-indicator templates. Content registers them under names:
//   Engine::Templates::Register("Enemy", [indicator](Engine::GameObject& root) {
//     Quillon::Enemies::BuildEnemy(root, {.damageIndicator = indicator});
//   });
//
// An enemy built here is (root first):
//   root       EnemyHandler, EnemyMovement, EnemyHealth, NavAgent (own rotation off), CapsuleCollider
//              (its base at the root's origin, so the origin stands on the ground), Rigidbody
//              (kinematic and without gravity while alive; a killing blast releases it)
//     Pose     what is drawn, tipped over by DeathPose (on the root) while the animator is in Dead;
//              content adds its further looks (eyes, helmet) here
//       Body   capsule ShapeRenderer with the body colour; Animator answering "IsRun" and "IsDead"
//              (states Idle, Run, Dead), driven by EnemyAnimator on the root
//     HealthBar  EnemyHealthBar, at the bar offset
//       Root     inactive until the first hit: world-space Canvas with a background Image and a
//                horizontally filled "Fill" Image (the bar's slider)
// A damage indicator is a root with DamageIndicator and DamageIndicatorMotion and a TextMesh.

#include <string>

#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/scene/template.h"

namespace Engine {
class GameObject;
}

namespace Quillon::Enemies {

struct EnemySettings {
  /// Where the bar's centre sits above the root's origin.
  Engine::Vector3 healthBarOffset{0.0f, 2.4f, 0.0f};
  Engine::Color bodyColor{0.80f, 0.22f, 0.18f, 1.0f};
  Engine::Color healthBarFillColor{0.30f, 0.85f, 0.30f, 1.0f};
  Engine::Color healthBarBackColor{0.10f, 0.10f, 0.10f, 0.8f};
  /// Instantiated for every hit; unset: hits show no number.
  Engine::Template damageIndicator{};
  /// Taken where the enemy dies, at the bar's height (unset: none).
  Engine::Template deathEffect{};
  float colliderRadius = 0.5f;
  float colliderHeight = 2.0f;
  /// The kind's health as a multiple of EnemiesConfig::Health() (a tough kind has more).
  float healthScale = 1.0f;
  /// Physics layer of the root (towers and grenades query the enemy layer).
  int layer = 0;
};

struct DamageIndicatorSettings {
  Engine::Color textColor{1.0f, 0.95f, 0.30f, 1.0f};
  float characterSize = 0.5f;
  /// Units it rises over its life.
  float rise = 1.0f;
  /// Seconds it lives, fading out meanwhile.
  float duration = 1.0f;
};

/// Builds an enemy on `root` (see the top of this file).
void BuildEnemy(Engine::GameObject& root, const EnemySettings& settings = {});
/// Builds a damage indicator on `root`.
void BuildDamageIndicator(Engine::GameObject& root, const DamageIndicatorSettings& settings = {});

}  // namespace Quillon::Enemies
