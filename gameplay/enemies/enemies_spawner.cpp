/*
 * Draws the spawn points once on creation, then takes one enemy per point from the ObjectSource
 * each time Spawn runs. Spawn refills the shared list from empty, while _spawned gathers the game
 * objects of successive spawns until ReleaseEnemies empties it. The spawned event goes out after
 * the list is filled, so its listeners can count the enemies.
 */
#include "gameplay/enemies/enemies_spawner.h"

#include <fmt/format.h>

#include <stdexcept>

#include "gameplay/enemies/bounds_extensions.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/level/object_source.h"
#include "platform/scene/world.h"

namespace Quillon::Enemies {

void EnemiesSpawner::OnCreated() {
  std::vector<Engine::Vector3> used;
  // The used list grows with each point, so every draw is checked against the earlier ones.
  for (int i = 0; i < _count; ++i)
    used.push_back(BoundsExtensions::GetRandomPosition(_bounds, used, _radius, world().RandomNumbers()));
  _positions = std::move(used);
  if (_enemies) _enemies->Clear();
}

void EnemiesSpawner::ReleaseEnemies() {
  std::vector<Engine::Ref<Engine::GameObject>> spawned;
  // Swapping empties the member before the first release, so a repeated call finds nothing to hand
  // back twice.
  spawned.swap(_spawned);
  for (const auto& enemy : spawned)
    if (enemy && !enemy->IsDestroyRequested()) Level::ObjectSource::Current().Release(*enemy);
}

void EnemiesSpawner::Spawn() {
  if (_enemies) _enemies->Clear();
  // With no spawn points, missing templates are accepted: nothing is placed and the event is still
  // raised.
  if (!_positions.empty() && _templates.empty())
    throw std::logic_error(
        fmt::format("EnemiesSpawner.Spawn: the spawner has spawn points but no enemy templates (got \"{}\")",
                    gameObject().Name()));
  Engine::World& w = world();
  const Engine::Quaternion rotation = transform().Rotation();
  for (const Engine::Vector3& position : _positions) {
    const int index = w.RandomNumbers().Range(0, static_cast<int>(_templates.size()));
    const Engine::Template& chosen = _templates[static_cast<std::size_t>(index)];
    Engine::GameObject& enemy =
        Level::ObjectSource::Current().Take(w, chosen, position, rotation, &transform());
    auto* handler = enemy.GetComponent<EnemyHandler>();
    if (handler == nullptr)
      throw std::logic_error(fmt::format(
          "EnemiesSpawner.Spawn: the root of the template has no EnemyHandler (got \"{}\")", chosen.Name()));
    // Revive comes before Add, so an enemy enters the list only once it has been revived.
    handler->Revive();
    _spawned.emplace_back(&enemy);
    if (_enemies) _enemies->Add(Engine::Ref<EnemyHandler>(handler));
  }
  if (_enemiesSpawnedEvent) _enemiesSpawnedEvent->Raise();
}

}  // namespace Quillon::Enemies
