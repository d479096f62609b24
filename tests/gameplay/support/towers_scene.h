#pragma once
// Scaffolding for tests of the towers, the player base and the grenade: configuration, the level's
// shared assets, a ground on its own layer, enemies on the enemy layer, and a hit journal.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "gameplay/enemies/enemies_collection.h"
#include "gameplay/enemies/enemies_config.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/enemies/enemy_templates.h"
#include "gameplay/grenade/grenade_config.h"
#include "gameplay/towers/player_base.h"
#include "gameplay/towers/tower_independent.h"
#include "gameplay/towers/tower_templates.h"
#include "gameplay/towers/towers_config.h"
#include "platform/json/json.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/resources/assets.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/shared/signal_event.h"
#include "tests/support/engine_test.h"

namespace Testing::Towers {

inline constexpr int kGroundLayer = 6;
inline constexpr int kEnemyLayer = 8;

template <class Config>
void UseConfig(Engine::Json json) {
  Config::OverrideInstance(std::dynamic_pointer_cast<Config>(Engine::Assets::FromJson(json, "test")));
}

struct Tuning {
  float shootInterval = 0.5f;
  float rotateSpeed = 10.0f;
  int enemyHealth = 100;
  float grenadeRadius = 2.0f;
  int grenadeDamage = 30;
  float jumpPower = 2.0f;
  float jumpDuration = 0.5f;
  float explosionForce = 600.0f;
};

/// Makes `tuning` the instance of TowersConfig, EnemiesConfig and GrenadeConfig.
inline void UseTuning(const Tuning& t) {
  UseConfig<Quillon::Towers::TowersConfig>({{"$type", "TowersConfig"},
                                            {"_damage", 99},
                                            {"_shootInterval", t.shootInterval},
                                            {"_rotateSpeed", t.rotateSpeed}});
  UseConfig<Quillon::Enemies::EnemiesConfig>({{"$type", "EnemiesConfig"},
                                              {"_movementSpeed", 2.0f},
                                              {"_angularSpeed", 10.0f},
                                              {"_health", t.enemyHealth},
                                              {"_startGapDistance", 1.0f}});
  UseConfig<Quillon::Grenade::GrenadeConfig>({{"$type", "GrenadeConfig"},
                                              {"_jumpPower", t.jumpPower},
                                              {"_jumpDuration", t.jumpDuration},
                                              {"_radius", t.grenadeRadius},
                                              {"_damage", t.grenadeDamage},
                                              {"_explosionForce", t.explosionForce}});
}

/// One hit an enemy took: when, and how much.
struct Hit {
  double time = 0.0;
  int damage = 0;
};

/// The fixture: the tuning above, a 40 × 40 ground whose top is y = 0, and the level's shared assets.
class TowersTest : public EngineTest {
 protected:
  TowersTest() {
    UseTuning({});
    Engine::GameObject& ground = world().CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Engine::BoxCollider>(Engine::Vector3{40.0f, 1.0f, 40.0f});
  }

  /// Every test of these parts runs without an error or a warning in the log (an exception thrown in
  /// a callback or routine is logged, not raised).
  void TearDown() override {
    ExpectNoErrors();
    EXPECT_TRUE(log().Texts(Engine::LogLevel::Warning).empty())
        << "first warning: " << log().Texts(Engine::LogLevel::Warning).front();
    EngineTest::TearDown();
  }

  /// An enemy standing at `position`, in the enemies list; its hits go to Hits(enemy).
  Quillon::Enemies::EnemyHandler& SpawnEnemy(Engine::Vector3 position) {
    const Engine::Template enemyTemplate("Enemy", [](Engine::GameObject& root) {
      Quillon::Enemies::BuildEnemy(root, {.layer = kEnemyLayer});
    });
    Engine::GameObject& object = world().Instantiate(enemyTemplate, position, Engine::kIdentity);
    auto& enemy = *object.GetComponent<Quillon::Enemies::EnemyHandler>();
    enemies->Add(&enemy);
    auto& journal = _hits[&enemy];
    journal = std::make_shared<std::vector<Hit>>();
    enemy.Health()->OnTookDamage().AddListener([this, journal](int damage) {
      journal->push_back({world().Clocks().Now(), damage});
    });
    return enemy;
  }

  /// Every hit `enemy` took, in order.
  const std::vector<Hit>& Hits(const Quillon::Enemies::EnemyHandler& enemy) const {
    return *_hits.at(&enemy);
  }

  Quillon::Towers::TowerIndependent& SpawnTower(Engine::Vector3 position,
                                                Quillon::Towers::TowerSettings settings = {}) {
    settings.enemyLayer = kEnemyLayer;
    const Engine::Template tower("Tower", [this, settings](Engine::GameObject& root) {
      Quillon::Towers::BuildTower(root, settings, enemies, stopShooting);
    });
    return *world()
                .Instantiate(tower, position, Engine::kIdentity)
                .GetComponent<Quillon::Towers::TowerIndependent>();
  }

  Quillon::Towers::PlayerBase& SpawnBase(Engine::Vector3 position,
                                         Quillon::Towers::PlayerBaseSettings settings = {}) {
    settings.enemyLayer = kEnemyLayer;
    const Engine::Template base("PlayerBase", [this, settings](Engine::GameObject& root) {
      Quillon::Towers::BuildPlayerBase(root, settings, enemies, levelFinish, stopShooting);
    });
    return *world()
                .Instantiate(base, position, Engine::kIdentity)
                .GetComponent<Quillon::Towers::PlayerBase>();
  }

  /// Puts `enemy` at `position` at once (physics sees it from the next step).
  static void Place(Quillon::Enemies::EnemyHandler& enemy, Engine::Vector3 position) {
    enemy.transform().SetPosition(position);
  }

  std::shared_ptr<Quillon::Enemies::EnemiesCollection> enemies =
      std::make_shared<Quillon::Enemies::EnemiesCollection>();
  std::shared_ptr<Engine::SignalEvent<bool>> levelFinish = std::make_shared<Engine::SignalEvent<bool>>();
  std::shared_ptr<Engine::SignalEvent<>> stopShooting = std::make_shared<Engine::SignalEvent<>>();

 private:
  std::map<const Quillon::Enemies::EnemyHandler*, std::shared_ptr<std::vector<Hit>>> _hits;
};

}  // namespace Testing::Towers
