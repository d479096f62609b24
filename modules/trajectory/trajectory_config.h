#pragma once
// TrajectoryConfig: tuning of the trajectory preview.

#include <string_view>

#include "framework/config/object_config.h"
#include "platform/scene/template.h"
#include "platform/tween/animation_curve.h"

namespace Misc::Trajectory {

/// The landing marker the modules register (the shipped TrajectoryConfig names it).
inline constexpr std::string_view kLandingMarkerTemplate = "TrajectoryLandingMarker";

class TrajectoryConfig : public Configuration::ObjectConfig<TrajectoryConfig> {
 public:
  /// Number of predicted points.
  int SimulationFramesCount() const { return _simulationFramesCount; }
  /// Time step of one prediction step, in seconds.
  float TrajectorySimulationToleraste() const { return _trajectorySimulationToleraste; }
  /// Distance the target must move before the preview is computed again.
  float StartCalculateToleraste() const { return _startCalculateToleraste; }
  /// Carried in the asset; nothing reads it.
  float TargetCalculationToleraste() const { return _targetCalculationToleraste; }
  /// Number of marker objects of a display.
  int ObjectsCount() const { return _objectsCount; }
  /// Which predicted points get a marker: -1 every point, 0 only the first, n every n-th.
  int EmitBallEachSimulationStep() const { return _emitBallEachSimulationStep; }
  /// Marker scale as a function of the marker's place along the line (marker index ÷ marker count).
  const Engine::AnimationCurve& SizeByDistance() const { return _sizeByDistance; }
  /// The landing-point marker.
  const Engine::Template& RigballCollisionTemplate() const { return _rigballCollisionTemplate; }
  /// Carried in the asset for other modules.
  const Engine::Template& PlayerTemplate() const { return _playerTemplate; }
  const Engine::Template& EnemyTemplate() const { return _enemyTemplate; }
  float TargetYWorldPos() const { return _targetYWorldPos; }

 private:
  int _simulationFramesCount = 100;
  float _trajectorySimulationToleraste = 0.02f;
  float _startCalculateToleraste = 0.1f;
  float _targetCalculationToleraste = 1.0f;
  int _objectsCount = 0;
  int _emitBallEachSimulationStep = 0;
  Engine::AnimationCurve _sizeByDistance = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  Engine::Template _rigballCollisionTemplate;
  Engine::Template _playerTemplate;
  Engine::Template _enemyTemplate;
  float _targetYWorldPos = 0.0f;

 public:
  /// Points 0 to 10,000, the step above 0 up to 1 s, markers 0 to 1000, the emit step -1 to 10,000,
  /// distances 0 to 1000 units.
  void Validate() const override {
    Engine::CheckRange("_simulationFramesCount", _simulationFramesCount, 0, 10'000);
    Engine::CheckRange("_trajectorySimulationToleraste", _trajectorySimulationToleraste, 1e-4f, 1.0f);
    Engine::CheckRange("_startCalculateToleraste", _startCalculateToleraste, 0.0f, 1000.0f);
    Engine::CheckRange("_targetCalculationToleraste", _targetCalculationToleraste, 0.0f, 1000.0f);
    Engine::CheckRange("_objectsCount", _objectsCount, 0, 1000);
    Engine::CheckRange("_emitBallEachSimulationStep", _emitBallEachSimulationStep, -1, 10'000);
  }

  QUILLON_CONFIG(TrajectoryConfig, _simulationFramesCount, _trajectorySimulationToleraste,
                 _startCalculateToleraste, _targetCalculationToleraste, _objectsCount,
                 _emitBallEachSimulationStep, _sizeByDistance, _rigballCollisionTemplate, _playerTemplate,
                 _enemyTemplate, _targetYWorldPos)
};

}  // namespace Misc::Trajectory
