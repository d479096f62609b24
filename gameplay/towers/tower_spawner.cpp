/*
 * Instantiates towers at the grid's positions and the base at a spot clear of them. Spawn records
 * its towers in _towers and BaseSpot measures against that list, so the towers have to be spawned
 * before the base for the clearance to count. SpawnBase with a position alone skips that search.
 */
#include "gameplay/towers/tower_spawner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "gameplay/towers/grid.h"
#include "platform/scene/world.h"

namespace Quillon::Towers {

void TowerSpawner::Spawn() {
  Grid* grid = _grid.Get();
  if (grid == nullptr) throw std::logic_error("TowerSpawner.Spawn: no grid is set");
  if (!_tower) throw std::logic_error("TowerSpawner.Spawn: no tower template is set");
  // Towers destroyed since an earlier call drop out here; the living ones stay, and this call adds
  // to them.
  std::erase_if(_towers, [](const Engine::Ref<Engine::GameObject>& tower) { return tower.Get() == nullptr; });
  const std::vector<Engine::Vector3> positions = grid->GetPositions(_count);
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const std::size_t count = std::min(positions.size(), static_cast<std::size_t>(std::max(_count, 0)));
  for (std::size_t i = 0; i < count; ++i)
    _towers.emplace_back(&world().Instantiate(_tower, positions[i], Engine::kIdentity, &transform()));
}

void TowerSpawner::SpawnBase(Engine::Vector3 position) {
  if (!_base) throw std::logic_error("TowerSpawner.SpawnBase: no base template is set");
  world().Instantiate(_base, position, Engine::kIdentity, &transform());
}

void TowerSpawner::SpawnBase(Engine::Vector3 position, const std::vector<Engine::Vector3>& roadBack) {
  SpawnBase(BaseSpot(position, roadBack));
}

Engine::Vector3 TowerSpawner::BaseSpot(Engine::Vector3 position,
                                       const std::vector<Engine::Vector3>& roadBack) const {
  // The distance on the ground to the nearest tower (infinite without towers).
  auto nearest = [this](Engine::Vector3 p) {
    // Without active towers this stays infinite, so the first check accepts the road's end.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : _towers)
      if (const Engine::GameObject* tower = ref.Get(); tower != nullptr && tower->ActiveInHierarchy()) {
        const Engine::Vector3 d = tower->transform().Position() - p;
        best = std::min(best, std::sqrt(d.x * d.x + d.z * d.z));
      }
    return best;
  };
  if (nearest(position) >= _baseClearance) return position;
  // Back along the road in short steps, from its end towards its start.
  constexpr float kStep = 0.2f;
  Engine::Vector3 best = position;
  float bestDistance = nearest(position);
  Engine::Vector3 from = position;
  for (auto it = roadBack.rbegin(); it != roadBack.rend(); ++it) {
    const Engine::Vector3 to = *it;
    const float length = Engine::Distance(from, to);
    // Rounding up keeps steps at 0.2 or less: a length of 0.5 gives 3 steps of about 0.17. Two
    // equal points still give one step, which avoids a division by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    for (int i = 1; i <= steps; ++i) {
      const Engine::Vector3 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      const float d = nearest(p);
      if (d >= _baseClearance) return p;
      // The strict comparison keeps the earlier spot on a tie, the one nearer the road's end.
      if (d > bestDistance) {
        bestDistance = d;
        best = p;
      }
    }
    from = to;
  }
  return best;
}

}  // namespace Quillon::Towers
