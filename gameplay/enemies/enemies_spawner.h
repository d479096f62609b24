#pragma once
// EnemiesSpawner: places the level's enemies at random points of the gathering area.
//
// On creation it draws its spawn points once (BoundsExtensions::GetRandomPosition, each point kept
// Radius() from the others when the area allows and Radius() inside the box's sides) and clears the
// enemies list. Spawn() clears the list, instantiates a random template at each point, in order, with
// the spawner's world rotation as a child of the spawner, adds each enemy to the list and raises the
// enemies-spawned signal. Spawning again reuses the same points. The enemies come from the level's
// ObjectSource (each revived, as it may have lived before); ReleaseEnemies gives back those spawned
// before the level goes.
// Scene binding: Spawn on the spawn-enemies signal.

#include <memory>
#include <vector>

#include "gameplay/enemies/enemies_collection.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Enemies {

class EnemiesSpawner : public Engine::Component {
 public:
  /// Places the enemies. Throws std::logic_error when there are points but no templates, or when a
  /// template's root has no EnemyHandler.
  void Spawn();
  /// Gives every enemy spawned so far back to the ObjectSource (they leave the level).
  void ReleaseEnemies();

  /// The spawn points drawn on creation.
  const std::vector<Engine::Vector3>& Positions() const { return _positions; }

  // Editor values (set them before creation completes) ---------------------------------------------
  /// The gathering area, in world coordinates.
  const Engine::Bounds& Bounds() const { return _bounds; }
  void SetBounds(const Engine::Bounds& bounds) { _bounds = bounds; }
  const std::vector<Engine::Template>& Templates() const { return _templates; }
  void SetTemplates(std::vector<Engine::Template> templates) { _templates = std::move(templates); }
  const std::shared_ptr<EnemiesCollection>& Enemies() const { return _enemies; }
  void SetEnemies(std::shared_ptr<EnemiesCollection> enemies) { _enemies = std::move(enemies); }
  int Count() const { return _count; }
  void SetCount(int count) { _count = count; }
  /// Least distance between two points, and the margin kept from the box's sides.
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  const std::shared_ptr<Engine::SignalEvent<>>& EnemiesSpawnedEvent() const { return _enemiesSpawnedEvent; }
  void SetEnemiesSpawnedEvent(std::shared_ptr<Engine::SignalEvent<>> event) {
    _enemiesSpawnedEvent = std::move(event);
  }

 protected:
  void OnCreated() override;

 private:
  Engine::Bounds _bounds;
  std::vector<Engine::Template> _templates;
  std::shared_ptr<EnemiesCollection> _enemies;
  int _count = 0;
  float _radius = 0.0f;
  std::shared_ptr<Engine::SignalEvent<>> _enemiesSpawnedEvent;
  std::vector<Engine::Vector3> _positions;
  std::vector<Engine::Ref<Engine::GameObject>> _spawned;
};

}  // namespace Quillon::Enemies
