#include "gameplay/enemies/enemies_start.h"

#include <algorithm>
#include <cmath>

#include "gameplay/enemies/enemies_config.h"
#include "gameplay/enemies/enemy_handler.h"
#include "platform/routines/do_delay_action.h"

namespace Quillon::Enemies {

void EnemiesStart::StartMoving() {
  if (!_enemies || _enemies->Count() == 0 || !_path || _path->Count() == 0) return;
  const auto& config = EnemiesConfig::Instance();
  const float v = config.MovementSpeed();
  const float g = config.StartGapDistance();

  _pathArray = _path->ToArray();
  _startPoint = _pathArray.front();

  std::vector<EnemyDistance> column;
  for (const Engine::Ref<EnemyHandler>& enemy : *_enemies)
    if (enemy) column.push_back({enemy, Engine::Distance(enemy->transform().Position(), _startPoint)});
  if (column.empty()) return;
  std::stable_sort(column.begin(), column.end(),
                   [](const EnemyDistance& a, const EnemyDistance& b) { return a.Distance < b.Distance; });

  column.front().Enemy->SetPath(_pathArray, v);
  float previousSpeed = v;
  float previousDelay = 0.0f;
  for (std::size_t k = 1; k < column.size(); ++k) {
    const EnemyDistance& previous = column[k - 1];
    // When the one before reaches the start. One standing on the start point (speed 0) gets there at
    // its own delay, where distance / speed would be 0 / 0.
    const float previousArrival = previousSpeed > 0.0f ? previous.Distance / previousSpeed
                                                       : (k == 1 ? previous.Distance / v : previousDelay);
    const float delay = g / v + previousArrival;
    EnemyHandler& enemy = *column[k].Enemy;
    if (!(std::isfinite(delay) && delay > 0.0f)) {
      // No time to make up (or no defined time at all): walk at the column's speed from the start.
      enemy.SetPath(_pathArray, v);
      previousSpeed = v;
      previousDelay = 0.0f;
      continue;
    }
    const float speed = column[k].Distance / delay;
    enemy.SetPath(_pathArray, speed);
    Engine::Ref<EnemyHandler> ref(&enemy);
    Utils::DoDelayAction(enemy, delay, [ref, v] {
      if (ref) ref->SetSpeed(v);
    });
    previousSpeed = speed;
    previousDelay = delay;
  }
}

}  // namespace Quillon::Enemies
