#pragma once
// Builders of the tower and player-base templates. Content registers them under names, with the
// level's shared assets:
//   Engine::Templates::Register("Tower", [=](Engine::GameObject& root) {
//     Quillon::Towers::BuildTower(root, {.radius = 4.0f, .damage = 10, .enemyLayer = 8}, enemies,
//     stopShooting);
//   });
// Each template carries its own binding of TowerBase::DisableShooting to the stop-shooting signal
// (a SignalListener on its root), since towers and the base are instantiated during the level.
//
// A tower built here is (root first):
//   root      TowerIndependent, RadiusScaler, SignalListener (stop shooting)
//     Body    cylinder ShapeRenderer
//     Head    SingleTower (its own rotate root), TowerAnimator, Animator answering "IsHit"
//             (states Idle, Shoot); box and barrel meshes below it
//     Monitor TargetMonitor with its trigger SphereCollider, on the trigger layer, at the root's origin
//     Range   the range marker, scaled (radius, 1, radius); a flat disc of radius 1 below it
// The base adds, on its root, PlayerBaseAnimator and an Animator answering "IsDestroyed" (states
// Intact, Destroyed); its guns are "Gun 0", "Gun 1", ... on its roof corners, and "CollideTrigger"
// carries EnemyCollideTrigger with a trigger BoxCollider standing on the ground.

#include <memory>

#include "gameplay/enemies/enemies_collection.h"
#include "platform/animation/animator_controller.h"
#include "platform/math/math.h"
#include "platform/physics/physics_types.h"
#include "platform/rendering/color.h"
#include "platform/scene/template.h"
#include "platform/shared/signal_event.h"

namespace Engine {
class GameObject;
}

namespace Quillon::Towers {

struct TowerSettings {
  /// Detection radius.
  float radius = 4.0f;
  /// Damage of one shot.
  int damage = 10;
  /// Physics layer index of enemies (the monitor's query layer).
  int enemyLayer = 0;
  /// Layer of the monitor's trigger object: one that ground rays and enemy queries do not look at.
  int triggerLayer = Engine::kIgnoreRaycastLayer;
  /// Height of the gun's pivot above the ground.
  float height = 1.6f;
  Engine::Color bodyColor{0.55f, 0.58f, 0.65f, 1.0f};
  Engine::Color headColor{0.25f, 0.40f, 0.75f, 1.0f};
  Engine::Color rangeColor{0.25f, 0.40f, 0.75f, 0.18f};
  /// The tracer of each shot (unset: none).
  Engine::Template shot{};
};

struct PlayerBaseSettings {
  /// Detection radius.
  float radius = 5.0f;
  /// Damage of one shot of each gun.
  int damage = 10;
  /// Number of guns, 1 to 4 (one per roof corner); throws std::invalid_argument outside that.
  int gunCount = 2;
  /// Physics layer index of enemies (the monitor's query layer).
  int enemyLayer = 0;
  /// Layer of the trigger objects (monitor and collide trigger).
  int triggerLayer = Engine::kIgnoreRaycastLayer;
  /// Size of the building; the collide trigger has the same size and stands on the ground.
  Engine::Vector3 size{2.4f, 1.4f, 2.4f};
  Engine::Color bodyColor{0.85f, 0.78f, 0.55f, 1.0f};
  Engine::Color gunColor{0.30f, 0.30f, 0.35f, 1.0f};
  Engine::Color rangeColor{0.20f, 0.70f, 0.35f, 0.18f};
  /// The tracer of each shot of each gun (unset: none).
  Engine::Template shot{};
};

/// Builds a tower on `root` (see the top of this file). `enemies` is the level's enemies list;
/// `stopShooting` (may be null) is bound to DisableShooting.
void BuildTower(Engine::GameObject& root, const TowerSettings& settings,
                std::shared_ptr<Enemies::EnemiesCollection> enemies,
                std::shared_ptr<Engine::SignalEvent<>> stopShooting);
/// Builds the player base on `root`. `levelFinish` is the level-finish signal it raises with false.
void BuildPlayerBase(Engine::GameObject& root, const PlayerBaseSettings& settings,
                     std::shared_ptr<Enemies::EnemiesCollection> enemies,
                     std::shared_ptr<Engine::SignalEvent<bool>> levelFinish,
                     std::shared_ptr<Engine::SignalEvent<>> stopShooting);

/// A new controller for a gun: trigger "IsHit"; Idle, and Shoot played on each hit.
std::shared_ptr<const Engine::AnimatorController> TowerAnimatorController();
/// A new controller for the base: bool "IsDestroyed"; Intact, then Destroyed for good.
std::shared_ptr<const Engine::AnimatorController> PlayerBaseAnimatorController();

}  // namespace Quillon::Towers
