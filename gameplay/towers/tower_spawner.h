#pragma once
// TowerSpawner: places the level's towers on grid cells and the player base at the road's end.
// Neither operation has a caller in code: the level binds Spawn to the spawn-towers signal and
// SpawnBase to a signal that carries the base's world position (the finish-drawing signal).

#include "gameplay/towers/grid.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace Quillon::Towers {

class TowerSpawner : public Engine::Component {
 public:
  /// Asks the grid for Count() positions and instantiates the tower template at each, in order, with
  /// no rotation, as children of the spawner: as many towers as positions, at most Count(). Throws
  /// std::logic_error without a grid or a tower template.
  void Spawn();
  /// Instantiates the base template at `position` (world space) with no rotation, as a child of the
  /// spawner. Throws std::logic_error without a base template.
  void SpawnBase(Engine::Vector3 position);

  /// The tower template (its root carries a TowerIndependent).
  const Engine::Template& TowerTemplate() const { return _tower; }
  void SetTowerTemplate(Engine::Template tower) { _tower = std::move(tower); }
  /// The base template (its root carries a PlayerBase).
  const Engine::Template& BaseTemplate() const { return _base; }
  void SetBaseTemplate(Engine::Template base) { _base = std::move(base); }
  Grid* GetGrid() const { return _grid.Get(); }
  void SetGrid(Grid* grid) { _grid = grid; }
  /// Number of towers to place.
  int Count() const { return _count; }
  void SetCount(int count) { _count = count; }

 private:
  Engine::Template _tower;
  Engine::Template _base;
  Engine::Ref<Grid> _grid;
  int _count = 0;
};

}  // namespace Quillon::Towers
