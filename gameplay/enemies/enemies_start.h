#pragma once
// EnemiesStart: sets the enemy column off along the finished path.
//
// With v = MovementSpeed and g = StartGapDistance, the enemies are sorted by their straight-line
// distance to the path's first point (stable: equal distances keep list order). The nearest walks at
// v. Each following one, k, is given delay_k = g / v + Distance_(k−1) / speed_(k−1) and walks at
// speed_k = Distance_k / delay_k, so it reaches the start delay_k seconds after the column set off,
// g / v after the one before it; a delayed action on its EnemyHandler sets its speed back to v after
// delay_k seconds. All enemies start in the same frame.
// Guards (the navigation agent refuses non-finite speeds): an enemy standing at the start point
// (speed 0) counts as arriving at its own delay; an enemy whose delay comes out zero, negative or
// not finite walks at v from the start, with no delayed action.
// Scene binding: StartMoving on the path-built signal.

#include <memory>
#include <vector>

#include "gameplay/enemies/enemies_collection.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/shared_list.h"

namespace Quillon::Enemies {

class EnemyHandler;

class EnemiesStart : public Engine::Component {
 public:
  /// One enemy and its straight-line distance to the start point.
  struct EnemyDistance {
    Engine::Ref<EnemyHandler> Enemy;
    float Distance = 0.0f;
  };

  /// Sorts the enemies and starts the column. Nothing happens with an empty list or an empty path;
  /// destroyed enemies are left out.
  void StartMoving();

  /// The copy of the path taken by the last StartMoving.
  const std::vector<Engine::Vector3>& PathArray() const { return _pathArray; }
  /// The path's first point at that moment.
  Engine::Vector3 StartPoint() const { return _startPoint; }

  const std::shared_ptr<EnemiesCollection>& Enemies() const { return _enemies; }
  void SetEnemies(std::shared_ptr<EnemiesCollection> enemies) { _enemies = std::move(enemies); }
  const std::shared_ptr<Engine::SharedList<Engine::Vector3>>& Path() const { return _path; }
  void SetPath(std::shared_ptr<Engine::SharedList<Engine::Vector3>> path) { _path = std::move(path); }

 private:
  std::shared_ptr<EnemiesCollection> _enemies;
  std::shared_ptr<Engine::SharedList<Engine::Vector3>> _path;
  std::vector<Engine::Vector3> _pathArray;
  Engine::Vector3 _startPoint{0.0f};
};

}  // namespace Quillon::Enemies
