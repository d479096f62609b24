/*
 * Gives enemy tests what they need before an enemy can be placed and walk: a config instance,
 * walkable ground, templates and waypoint lists. The fixture's constructor installs the default
 * tuning and then builds the ground in its own world, so a test body can spawn enemies at once. A
 * test that wants other numbers calls the config helper again with its own tuning.
 */
#pragma once
// Scaffolding for tests of the enemy column: configuration, a walkable ground, enemies and paths.

#include <memory>
#include <utility>
#include <vector>

#include "gameplay/enemies/enemies_config.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/enemies/enemy_movement.h"
#include "gameplay/enemies/enemy_templates.h"
#include "platform/json/json.h"
#include "platform/math/math.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/resources/assets.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/shared/shared_list.h"
#include "tests/support/engine_test.h"

namespace Testing {

struct EnemiesTuning {
  float movementSpeed = 2.0f;
  float angularSpeed = 10.0f;
  int health = 3;
  float startGapDistance = 1.0f;
};

/// Makes `tuning` the EnemiesConfig instance.
inline void UseEnemiesConfig(const EnemiesTuning& tuning) {
  // "$type" names the class to build, and it must agree with the type in the cast below: on a
  // mismatch the dynamic cast yields null, and that null would be passed on as the instance.
  Engine::Json json{{"$type", "EnemiesConfig"},
                    {"_movementSpeed", tuning.movementSpeed},
                    {"_angularSpeed", tuning.angularSpeed},
                    {"_health", tuning.health},
                    {"_startGapDistance", tuning.startGapDistance}};
  Quillon::Enemies::EnemiesConfig::OverrideInstance(
      std::dynamic_pointer_cast<Quillon::Enemies::EnemiesConfig>(Engine::Assets::FromJson(json, "test")));
}

/// A flat walkable ground of 200 × 200 units whose top is y = 0, solid for thrown bodies.
inline Engine::GameObject& BuildEnemiesGround(Engine::World& world) {
  Engine::GameObject& ground = world.CreateObject("Ground");
  // The box is 1 unit high, so a centre at y = -0.5 puts its top at y = 0.
  ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<Engine::BoxCollider>(Engine::Vector3{200.0f, 1.0f, 200.0f});
  auto& surface = ground.AddComponent<Engine::NavSurface>();
  // The bounds take half sizes where the collider takes full ones: 100 here matches 200 there.
  // Change both together, or enemies could walk where there is no solid ground.
  surface.SetArea(Engine::Bounds{{0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f}});
  surface.SetAgentRadius(0.0f);
  return ground;
}

// The settings are captured by value because the template is used after this call has returned.
inline Engine::Template EnemyTemplate(Quillon::Enemies::EnemySettings settings = {}) {
  return Engine::Template(
      "Enemy", [settings](Engine::GameObject& root) { Quillon::Enemies::BuildEnemy(root, settings); });
}

inline Engine::Template DamageIndicatorTemplate(Quillon::Enemies::DamageIndicatorSettings settings = {}) {
  return Engine::Template("DamageIndicator", [settings](Engine::GameObject& root) {
    Quillon::Enemies::BuildDamageIndicator(root, settings);
  });
}

/// A built enemy standing at `position`.
inline Quillon::Enemies::EnemyHandler& SpawnEnemy(Engine::World& world, Engine::Vector3 position,
                                                  Quillon::Enemies::EnemySettings settings = {}) {
  Engine::GameObject& object =
      world.Instantiate(EnemyTemplate(std::move(settings)), position, Engine::kIdentity);
  // Dereferenced unchecked, so this relies on BuildEnemy having put an EnemyHandler on the root
  // object.
  return *object.GetComponent<Quillon::Enemies::EnemyHandler>();
}

inline std::shared_ptr<Engine::SharedList<Engine::Vector3>> MakeEnemiesPath(
    const std::vector<Engine::Vector3>& points) {
  // An empty vector gives an empty list, not a null pointer.
  auto path = std::make_shared<Engine::SharedList<Engine::Vector3>>();
  for (const Engine::Vector3& p : points) path->Add(p);
  return path;
}

/// The walking speed of `enemy` (its navigation agent's speed).
inline float WalkingSpeed(const Quillon::Enemies::EnemyHandler& enemy) {
  return enemy.Movement()->Agent()->Speed();
}

/// The fixture of the enemy tests: the tuning above and a ground.
class EnemiesTest : public EngineTest {
 protected:
  EnemiesTest() {
    UseEnemiesConfig({});
    BuildEnemiesGround(world());
  }
};

}  // namespace Testing
