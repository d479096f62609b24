#pragma once
// TowerSpawner: places the level's towers on grid cells and the player base at the road's end.
// Neither operation has a caller in code: the level binds Spawn to the spawn-towers signal and
// SpawnBase to a signal that carries the base's world position (the finish-drawing signal).

#include <algorithm>
#include <vector>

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
  /// Instantiates the base at the road's end `position`, or, when a tower stands closer than
  /// BaseClearance() there, at the nearest spot back along the road (`roadBack`: the road's points
  /// from its start, `position` excluded) that is clear of every tower. A road with no clear spot
  /// takes the spot farthest from the towers.
  void SpawnBase(Engine::Vector3 position, const std::vector<Engine::Vector3>& roadBack);
  /// Where SpawnBase(position, roadBack) puts the base.
  Engine::Vector3 BaseSpot(Engine::Vector3 position, const std::vector<Engine::Vector3>& roadBack) const;
  /// Least distance on the ground between the base's centre and a tower's (default 2.3: a base
  /// 2.4 wide and a tower of radius 0.6 at its corner).
  float BaseClearance() const { return _baseClearance; }
  void SetBaseClearance(float distance) { _baseClearance = std::max(0.0f, distance); }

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
  float _baseClearance = 2.3f;
  std::vector<Engine::Ref<Engine::GameObject>> _towers;
};

}  // namespace Quillon::Towers
