/*
 * Predicts a launch by walking a point under gravity, on a base that holds the configuration, the
 * physics world and one reused result. ShowTrajectory runs the virtual UpdateTrajectory and
 * returns a reference to that result, so the next run changes what an earlier caller still holds.
 * The walk sizes the points, clears the hits of the last run, then casts and moves step by step.
 */
#include "modules/trajectory/trajectory_calculation.h"

#include "platform/physics/physics_world.h"

namespace Misc::Trajectory {

TrajectoryCalculationBase::TrajectoryCalculationBase(const TrajectoryConfig& config,
                                                     Engine::PhysicsWorld& physics)
    : _config(config), _physics(physics) {}

const Result& TrajectoryCalculationBase::ShowTrajectory(const Engine::Template& body, Engine::Vector3 origin,
                                                        Engine::Vector3 speed,
                                                        Engine::Vector3 angularVelocity) {
  UpdateTrajectory(body, origin, speed, angularVelocity);
  return _result;
}

Result& TrajectoryCalculationBase::SizedResult() {
  const auto count = static_cast<std::size_t>(std::max(0, _config.SimulationFramesCount()));
  if (_result.Points.size() != count) _result.Points.assign(count, Engine::Vector3(0.0f));
  return _result;
}

void MathCalculation::UpdateTrajectory(const Engine::Template&, Engine::Vector3 origin, Engine::Vector3 speed,
                                       Engine::Vector3) {
  Result& result = SizedResult();
  const int count = static_cast<int>(result.Points.size());
  _bounce.reset();
  _secondHit.reset();
  result.FirstCollisionPoint.reset();
  result.SecondCollisionPointIndex.reset();
  if (count == 0) return;
  const float dt = Config().TrajectorySimulationToleraste();
  const Engine::Vector3 gravity = Physics().Gravity();
  Engine::Vector3 p = origin;
  Engine::Vector3 v = speed;
  result.Points[0] = p;
  for (int i = 1; i < count; ++i) {
    v += dt * gravity;
    Engine::RaycastHit hit;
    // The cast covers the same segment that p moves along below when nothing is hit, so successive
    // casts leave no gap.
    if (Physics().Linecast(p, p + dt * v, hit, Engine::kAllLayers, Engine::QueryTriggerInteraction::Ignore)) {
      if (_bounce) {
        _secondHit = i;
        break;
      }
      _bounce = hit.point;
      // With v = (3, -4, 0) and normal (0, 1, 0) the dot product is -4, so v becomes (3, 4, 0).
      v -= 2.0f * glm::dot(v, hit.normal) * hit.normal;
      p = hit.point;
    }
    result.Points[i] = p;
    p += dt * v;
  }
  // Without a bounce the line is drawn whole and lands on its last point; with one it lands on the
  // bounce and is drawn up to the second hit, never over the points a stopped run left stale.
  result.FirstCollisionPoint = _bounce ? *_bounce : result.Points[count - 1];
  // A second hit at step 7 breaks off before Points[7] is written, so the index is 6.
  result.SecondCollisionPointIndex = _secondHit ? *_secondHit - 1 : count - 1;
}

}  // namespace Misc::Trajectory
