/*
 * Assembles the tower and the player base from child objects, colliders, animators and gameplay
 * components, and wires them through setters. BuildTower and BuildPlayerBase run their part
 * builders inside the world's Construct, and both share the helpers for meshes, monitor, range
 * marker, guns and the stop-shooting binding. The monitor is built before the range marker, whose
 * scaler needs its collider, and the shooter component is added after the parts it refers to.
 */
#include "gameplay/towers/tower_templates.h"

#include <array>
#include <stdexcept>
#include <string>

#include "gameplay/towers/enemy_collide_trigger.h"
#include "gameplay/towers/player_base.h"
#include "gameplay/towers/radius_scaler.h"
#include "gameplay/towers/single_tower.h"
#include "gameplay/towers/target_monitor.h"
#include "gameplay/towers/tower_animators.h"
#include "gameplay/towers/tower_independent.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/world.h"
#include "platform/shared/signal_listener.h"

namespace Quillon::Towers {

namespace {

// Puts each shape on a child of its own, so its scale does not affect the parent or the other
// parts.
void Mesh(Engine::GameObject& parent, std::string name, Engine::PrimitiveShape shape,
          Engine::Vector3 position, Engine::Vector3 scale, Engine::Color color) {
  Engine::GameObject& mesh = parent.world().CreateObject(std::move(name), &parent.transform(), position);
  mesh.transform().SetLocalScale(scale);
  mesh.AddComponent<Engine::ShapeRenderer>(shape).SetMaterial(Engine::Material(color, color.a < 1.0f));
}

// Two layers are involved: the object itself sits on triggerLayer, while enemyLayer is the one the
// monitor looks for. The sphere gets no radius here; BuildRange hands it to the scaler, and
// TowerBase::OnCreated supplies the radius.
TargetMonitor& BuildMonitor(Engine::GameObject& root, int enemyLayer, int triggerLayer) {
  Engine::GameObject& object = root.world().CreateObject("Monitor", &root.transform());
  object.SetLayer(triggerLayer);
  auto& sphere = object.AddComponent<Engine::SphereCollider>();
  sphere.SetIsTrigger(true);
  auto& monitor = object.AddComponent<TargetMonitor>();
  monitor.SetCollider(&sphere);
  monitor.SetMonitorLayer(enemyLayer);
  return monitor;
}

/// The range marker: the scaler sets its scale to (radius, 1, radius); the disc below has radius 1.
RadiusScaler& BuildRange(Engine::GameObject& root, TargetMonitor& monitor, Engine::Color color) {
  Engine::GameObject& range = root.world().CreateObject("Range", &root.transform(), {0.0f, 0.02f, 0.0f});
  // The disc keeps its own scale on a child because the scaler overwrites the parent's. A radius
  // of 4 makes the parent (4, 1, 4), so the disc ends up 8 across at the same thickness.
  Mesh(range, "Disc", Engine::PrimitiveShape::Cylinder, {}, {2.0f, 0.005f, 2.0f}, color);
  auto& scaler = root.AddComponent<RadiusScaler>();
  scaler.SetMonitorCollider(monitor.Collider());
  scaler.SetVisual(&range);
  return scaler;
}

// The part sizes and offsets are multiplied by scale, so a gun keeps its proportions at 1 on a
// tower and 0.8 on the base; `position` is used as given.
SingleTower& BuildGun(Engine::GameObject& parent, std::string name, Engine::Vector3 position, int damage,
                      Engine::Color color, float scale, const Engine::Template& shot) {
  Engine::GameObject& head = parent.world().CreateObject(std::move(name), &parent.transform(), position);
  Mesh(head, "Turret", Engine::PrimitiveShape::Box, {}, Engine::Vector3{0.6f, 0.4f, 0.6f} * scale, color);
  // Centred at z 0.5 and 0.7 long, the barrel runs from 0.15, inside the turret, to 0.85, which is
  // the z of the shot's offset below. These numbers have to change together.
  Mesh(head, "Barrel", Engine::PrimitiveShape::Box, Engine::Vector3{0.0f, 0.05f, 0.5f} * scale,
       Engine::Vector3{0.14f, 0.14f, 0.7f} * scale, color);
  auto& animator = head.AddComponent<Engine::Animator>(TowerAnimatorController());
  auto& towerAnimator = head.AddComponent<TowerAnimator>();
  towerAnimator.SetAnimator(&animator);
  auto& gun = head.AddComponent<SingleTower>();
  gun.SetDamage(damage);
  gun.SetAnimator(&towerAnimator);
  gun.SetRotateRoot(&head);
  gun.SetShot(shot, Engine::Vector3{0.0f, 0.05f, 0.85f} * scale);
  return gun;
}

void BindStopShooting(Engine::GameObject& root, TowerBase& shooter,
                      std::shared_ptr<Engine::SignalEvent<>> stopShooting) {
  if (!stopShooting) return;
  // The callback holds a Ref and tests it, so a signal raised after the shooter is gone does
  // nothing.
  Engine::BindSignal(root, std::move(stopShooting), [shooter = Engine::Ref<TowerBase>(&shooter)] {
    if (shooter) shooter->DisableShooting();
  });
}

void BuildTowerParts(Engine::GameObject& root, const TowerSettings& settings,
                     std::shared_ptr<Enemies::EnemiesCollection> enemies,
                     std::shared_ptr<Engine::SignalEvent<>> stopShooting) {
  Mesh(root, "Body", Engine::PrimitiveShape::Cylinder, {0.0f, settings.height * 0.5f, 0.0f},
       {0.8f, settings.height * 0.5f, 0.8f}, settings.bodyColor);
  SingleTower& gun = BuildGun(root, "Head", {0.0f, settings.height, 0.0f}, settings.damage,
                              settings.headColor, 1.0f, settings.shot);
  TargetMonitor& monitor = BuildMonitor(root, settings.enemyLayer, settings.triggerLayer);
  RadiusScaler& scaler = BuildRange(root, monitor, settings.rangeColor);

  auto& tower = root.AddComponent<TowerIndependent>();
  tower.SetGun(&gun);
  tower.SetTargetMonitor(&monitor);
  tower.SetRadiusScaler(&scaler);
  tower.SetRadius(settings.radius);
  tower.SetEnemies(std::move(enemies));
  BindStopShooting(root, tower, std::move(stopShooting));
}

void BuildBaseParts(Engine::GameObject& root, const PlayerBaseSettings& settings,
                    std::shared_ptr<Enemies::EnemiesCollection> enemies,
                    std::shared_ptr<Engine::SignalEvent<bool>> levelFinish,
                    std::shared_ptr<Engine::SignalEvent<>> stopShooting) {
  const Engine::Vector3 size = settings.size;
  Mesh(root, "Building", Engine::PrimitiveShape::Box, {0.0f, size.y * 0.5f, 0.0f}, size, settings.bodyColor);

  // Diagonal corners come first, so the default two guns stand opposite each other. At 0.3 of a
  // building 2.4 wide, a gun sits 0.72 from the centre on each axis, inside the half width of 1.2.
  const std::array<Engine::Vector2, 4> corners{{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};
  std::vector<SingleTower*> guns;
  for (int i = 0; i < settings.gunCount; ++i) {
    // BuildPlayerBase has already limited the count to 4, the length of corners; this index has no
    // check of its own.
    const Engine::Vector2 corner = corners[static_cast<std::size_t>(i)] * 0.3f;
    guns.push_back(&BuildGun(root, "Gun " + std::to_string(i),
                             {corner.x * size.x, size.y + 0.2f, corner.y * size.z}, settings.damage,
                             settings.gunColor, 0.8f, settings.shot));
  }

  // Raised by half the height because the box is centred on its object: a height of 1.4 puts it at
  // 0.7, spanning 0 to 1.4.
  Engine::GameObject& triggerObject =
      root.world().CreateObject("CollideTrigger", &root.transform(), {0.0f, size.y * 0.5f, 0.0f});
  triggerObject.SetLayer(settings.triggerLayer);
  triggerObject.AddComponent<Engine::BoxCollider>(size).SetIsTrigger(true);
  auto& trigger = triggerObject.AddComponent<EnemyCollideTrigger>();

  TargetMonitor& monitor = BuildMonitor(root, settings.enemyLayer, settings.triggerLayer);
  RadiusScaler& scaler = BuildRange(root, monitor, settings.rangeColor);

  auto& animator = root.AddComponent<Engine::Animator>(PlayerBaseAnimatorController());
  // Keeps a destroyed base in its Destroyed state if the object is disabled and enabled again.
  animator.SetKeepStateOnDisable(true);
  auto& baseAnimator = root.AddComponent<PlayerBaseAnimator>();
  baseAnimator.SetAnimator(&animator);

  auto& base = root.AddComponent<PlayerBase>();
  base.SetGuns(guns);
  base.SetCollideTrigger(&trigger);
  base.SetBaseAnimator(&baseAnimator);
  base.SetTargetMonitor(&monitor);
  base.SetRadiusScaler(&scaler);
  base.SetRadius(settings.radius);
  base.SetEnemies(std::move(enemies));
  base.SetLevelFinish(std::move(levelFinish));
  BindStopShooting(root, base, std::move(stopShooting));
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> TowerAnimatorController() {
  using Engine::AnimatorConditionMode;
  auto controller = std::make_shared<Engine::AnimatorController>("Tower");
  // canTransitionToSelf lets a new IsHit restart Shoot while it is still playing, so shots less
  // than 0.15 s apart each show. Otherwise Shoot plays to its end, exit time 1, and returns to
  // Idle.
  controller->AddParameter("IsHit", Engine::AnimatorParameterType::Trigger)
      .AddState({.name = "Idle", .length = 1.0f, .loop = true})
      .AddState({.name = "Shoot", .length = 0.15f, .loop = false})
      .AddTransition({.from = "",
                      .to = "Shoot",
                      .conditions = {{"IsHit", AnimatorConditionMode::If}},
                      .canTransitionToSelf = true})
      .AddTransition({.from = "Shoot", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f});
  return controller;
}

std::shared_ptr<const Engine::AnimatorController> PlayerBaseAnimatorController() {
  using Engine::AnimatorConditionMode;
  auto controller = std::make_shared<Engine::AnimatorController>("PlayerBase");
  // No transition leaves Destroyed, so setting IsDestroyed back to false does not restore Intact.
  controller->AddParameter("IsDestroyed", Engine::AnimatorParameterType::Bool)
      .AddState({.name = "Intact", .length = 1.0f, .loop = true})
      .AddState({.name = "Destroyed", .length = 0.8f, .loop = false})
      .AddTransition(
          {.from = "Intact", .to = "Destroyed", .conditions = {{"IsDestroyed", AnimatorConditionMode::If}}});
  return controller;
}

void BuildTower(Engine::GameObject& root, const TowerSettings& settings,
                std::shared_ptr<Enemies::EnemiesCollection> enemies,
                std::shared_ptr<Engine::SignalEvent<>> stopShooting) {
  // TowerBase::OnCreated reads the radius, the enemies list and the parts once, so the setters
  // must have run before it. The lambda moves from this function's parameters and can therefore
  // run just once.
  root.world().Construct(
      [&] { BuildTowerParts(root, settings, std::move(enemies), std::move(stopShooting)); });
}

void BuildPlayerBase(Engine::GameObject& root, const PlayerBaseSettings& settings,
                     std::shared_ptr<Enemies::EnemiesCollection> enemies,
                     std::shared_ptr<Engine::SignalEvent<bool>> levelFinish,
                     std::shared_ptr<Engine::SignalEvent<>> stopShooting) {
  // Checked before Construct, so a bad count throws with nothing built on the root.
  if (settings.gunCount < 1 || settings.gunCount > 4)
    throw std::invalid_argument("BuildPlayerBase: the gun count must be 1 to 4 (got " +
                                std::to_string(settings.gunCount) + ")");
  root.world().Construct([&] {
    BuildBaseParts(root, settings, std::move(enemies), std::move(levelFinish), std::move(stopShooting));
  });
}

}  // namespace Quillon::Towers
