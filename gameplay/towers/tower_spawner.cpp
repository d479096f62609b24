#include "gameplay/towers/tower_spawner.h"

#include <algorithm>
#include <stdexcept>

#include "gameplay/towers/grid.h"
#include "platform/scene/world.h"

namespace Quillon::Towers {

void TowerSpawner::Spawn() {
  Grid* grid = _grid.Get();
  if (grid == nullptr) throw std::logic_error("TowerSpawner.Spawn: no grid is set");
  if (!_tower) throw std::logic_error("TowerSpawner.Spawn: no tower template is set");
  const std::vector<Engine::Vector3> positions = grid->GetPositions(_count);
  const std::size_t count = std::min(positions.size(), static_cast<std::size_t>(std::max(_count, 0)));
  for (std::size_t i = 0; i < count; ++i)
    world().Instantiate(_tower, positions[i], Engine::kIdentity, &transform());
}

void TowerSpawner::SpawnBase(Engine::Vector3 position) {
  if (!_base) throw std::logic_error("TowerSpawner.SpawnBase: no base template is set");
  world().Instantiate(_base, position, Engine::kIdentity, &transform());
}

}  // namespace Quillon::Towers
