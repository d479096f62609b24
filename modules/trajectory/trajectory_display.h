#pragma once
// The trajectory preview components.
//
// TrajectoryBase is what aiming code talks to. TrajectoryDisplay shows a launch from its own position
// with its velocity as a dotted line of marker objects (children built from the bullet template, at
// the points EmitBallEachSimulationStep picks, scaled by SizeByDistance) and a landing marker at the
// result's first collision point. Markers are visuals only: their colliders and rigid bodies are
// switched off. TrajectoryCallOptimazed forwards aiming to a trajectory only when the target has
// moved farther than StartCalculateToleraste since the last forwarded one.

#include <memory>
#include <vector>

#include "modules/trajectory/trajectory_calculation.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Misc::Trajectory {

namespace Physic {
class PhysicCalculation;
}

class TrajectoryBase : public Engine::Component {
 public:
  /// Shows the preview.
  virtual void EnableTrajectory() = 0;
  /// Hides it.
  virtual void DisableTrajectory() = 0;
  /// Aims at `target` and shows the preview for it.
  virtual void UpdateTrajectory(Engine::Vector3 target) = 0;
};

class TrajectoryDisplay : public TrajectoryBase {
 public:
  /// The editor values.
  struct Settings {
    /// The marker template, also the body the predictors launch.
    Engine::Template bulletTemplate;
    /// Shown while the preview is on (may be empty).
    Engine::Ref<Engine::GameObject> target;
    Engine::Vector3 velocity{0.0f};
    Engine::Vector3 angularVelocity{0.0f};
    /// The physics predictor instead of the math one.
    bool usePhysicMode = false;
  };

  explicit TrajectoryDisplay(Settings settings);
  ~TrajectoryDisplay() override;

  /// The launch the preview shows.
  Engine::Vector3 Velocity() const { return _settings.velocity; }
  void SetVelocity(Engine::Vector3 velocity) { _settings.velocity = velocity; }
  void SetAngularVelocity(Engine::Vector3 velocity) { _settings.angularVelocity = velocity; }
  bool UsePhysicMode() const { return _settings.usePhysicMode; }
  void SetUsePhysicMode(bool physic) { _settings.usePhysicMode = physic; }

  void EnableTrajectory() override;
  void DisableTrajectory() override;
  /// Shows the preview from the component's position with its velocity (the target plays no part).
  void UpdateTrajectory(Engine::Vector3 target) override;
  /// Runs the chosen predictor and places the markers on its result.
  void ShowTrajectory();
  /// Places marker i on the parabola origin + direction t + ½ g t², t = i × step, ignoring collisions.
  void UpdateTrajectoryBalls(Engine::Vector3 origin, Engine::Vector3 direction);

  /// The last result shown; empty before the first.
  const Result* LastResult() const { return _last; }
  /// The marker objects and the landing marker.
  const std::vector<Engine::Ref<Engine::GameObject>>& Instances() const { return _instances; }
  const Engine::Ref<Engine::GameObject>& RigballTargetInstance() const { return _rigballTargetInstance; }

 protected:
  void OnCreated() override;
  void OnDisabled() override;

 private:
  bool IsMarkerPoint(int k) const;
  Engine::GameObject& MakeMarker(const Engine::Template& t);

  Settings _settings;
  std::vector<Engine::Ref<Engine::GameObject>> _instances;
  Engine::Ref<Engine::GameObject> _rigballTargetInstance;
  std::unique_ptr<Physic::PhysicCalculation> _physicCalculation;
  std::unique_ptr<MathCalculation> _math;
  const Result* _last = nullptr;
};

class TrajectoryCallOptimazed : public TrajectoryBase {
 public:
  explicit TrajectoryCallOptimazed(Engine::Ref<TrajectoryBase> attachedTrajectory)
      : _attachedTrajectory(std::move(attachedTrajectory)) {}

  /// Forgets the last target (both last positions go to zero) and enables the attached trajectory.
  void EnableTrajectory() override;
  void DisableTrajectory() override;
  /// Forwards when `target` lies farther than StartCalculateToleraste from the last forwarded target.
  void UpdateTrajectory(Engine::Vector3 target) override;

 private:
  Engine::Ref<TrajectoryBase> _attachedTrajectory;
  Engine::Vector3 _xLastPos{0.0f};
  Engine::Vector3 _xyLastPos{0.0f};
};

}  // namespace Misc::Trajectory
