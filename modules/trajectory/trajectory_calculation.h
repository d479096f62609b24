#pragma once
// Trajectory predictors: where a launched body goes, as TrajectoryConfig::SimulationFramesCount
// points TrajectorySimulationToleraste seconds apart. Two kinds fill the same Result: MathCalculation
// steps a point under gravity with one bounce; PhysicCalculation (trajectory/physic/) runs the physics
// world ahead on a ghost body and puts every registered body back afterwards.

#include <optional>
#include <vector>

#include "modules/trajectory/trajectory_config.h"
#include "platform/math/math.h"
#include "platform/scene/template.h"

namespace Engine {
class PhysicsWorld;
}

namespace Misc::Trajectory {

/// A predictor's answer. Points is allocated once, with SimulationFramesCount elements; a run that
/// stops early leaves the later elements as the previous run left them.
struct Result {
  std::vector<Engine::Vector3> Points;
  std::optional<Engine::Vector3> FirstCollisionPoint;
  std::optional<int> SecondCollisionPointIndex;
};

class TrajectoryCalculationBase {
 public:
  /// Takes the configuration (its values are read at every run) and the physics world it predicts in.
  TrajectoryCalculationBase(const TrajectoryConfig& config, Engine::PhysicsWorld& physics);
  virtual ~TrajectoryCalculationBase() = default;
  TrajectoryCalculationBase(const TrajectoryCalculationBase&) = delete;
  TrajectoryCalculationBase& operator=(const TrajectoryCalculationBase&) = delete;

  const TrajectoryConfig& Config() const { return _config; }
  const Result& GetResult() const { return _result; }

  /// Predicts a launch of `body` from `origin` with `speed` and `angularVelocity` into the result.
  virtual void UpdateTrajectory(const Engine::Template& body, Engine::Vector3 origin, Engine::Vector3 speed,
                                Engine::Vector3 angularVelocity) = 0;
  /// UpdateTrajectory, then the result.
  const Result& ShowTrajectory(const Engine::Template& body, Engine::Vector3 origin, Engine::Vector3 speed,
                               Engine::Vector3 angularVelocity);

 protected:
  /// The result sized to the configured point count (allocated when the count changes only).
  Result& SizedResult();
  Engine::PhysicsWorld& Physics() const { return _physics; }

 private:
  const TrajectoryConfig& _config;
  Engine::PhysicsWorld& _physics;
  Result _result;
};

/// The stepped prediction: gravity, a segment cast per step against every solid collider (trigger
/// volumes are ignored), one bounce that mirrors the velocity on the hit normal, and a stop at the
/// second solid hit. Points[1] repeats the origin and Points[i] is the position after i − 1 steps.
/// FirstCollisionPoint is the bounce (the last point when there is none) and SecondCollisionPointIndex
/// the last point written before the second hit (the last index when there is none): a display lands on the
/// first surface met and draws no point that a stopped run left over from an earlier one.
class MathCalculation final : public TrajectoryCalculationBase {
 public:
  using TrajectoryCalculationBase::TrajectoryCalculationBase;

  void UpdateTrajectory(const Engine::Template& body, Engine::Vector3 origin, Engine::Vector3 speed,
                        Engine::Vector3 angularVelocity) override;

  /// Where the last run bounced; empty when it did not.
  const std::optional<Engine::Vector3>& Bounce() const { return _bounce; }
  /// The step at which the last run met its second solid hit and stopped; empty when it did not.
  const std::optional<int>& SecondHitIndex() const { return _secondHit; }

 private:
  std::optional<Engine::Vector3> _bounce;
  std::optional<int> _secondHit;
};

}  // namespace Misc::Trajectory
