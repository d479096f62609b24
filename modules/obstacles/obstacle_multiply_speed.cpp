/*
 * Rewrites a neighbouring obstacle's speed on each physics step, working from the speed first read
 * and not from the last one written.
 */
#include "modules/obstacles/obstacle_multiply_speed.h"

#include "modules/obstacles/dynamic_obstacle.h"
#include "platform/scene/world.h"

namespace Misc::Entities::DynamicObstacles {

void ObstacleMultiplySpeed::OnCreated() {
  _dynamicObstacle = Engine::Ref<DynamicObstacle>(GetComponent<DynamicObstacle>());
}

void ObstacleMultiplySpeed::OnFirstFrame() {
  if (DynamicObstacle* obstacle = _dynamicObstacle.Get()) {
    _startSpeed = obstacle->Speed();
    _started = true;
  }
}

void ObstacleMultiplySpeed::OnPhysicsStep() {
  DynamicObstacle* obstacle = _dynamicObstacle.Get();
  // The physics steps of a frame run before its first-frame calls: wait until the speed is known.
  if (obstacle == nullptr || !_started) return;
  // A start speed of 2 under a constant factor of 1.5 stays at 3; multiplying the current speed
  // would make it grow with each step.
  obstacle->SetSpeed(_startSpeed * _speedMultiply.Evaluate(static_cast<float>(_time)));
  _time += world().Clocks().FixedDeltaTime();
}

void ObstacleMultiplySpeed::OnDisabled() {
  // Without the _started check, disabling before the first frame would set the obstacle's speed to
  // 0. The curve clock is kept, so enabling again continues along the curve.
  if (DynamicObstacle* obstacle = _dynamicObstacle.Get(); obstacle != nullptr && _started)
    obstacle->SetSpeed(_startSpeed);
}

}  // namespace Misc::Entities::DynamicObstacles
