#pragma once
// ObstacleMultiplySpeed: varies the speed of the DynamicObstacle beside it along a curve over
// seconds. On its first frame it remembers the obstacle's speed; every physics step the speed is that
// speed × the curve at the companion's clock, and the clock advances by the step; when disabled the
// remembered speed comes back.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/animation_curve.h"

namespace Misc::Entities::DynamicObstacles {

class DynamicObstacle;

class ObstacleMultiplySpeed : public Engine::Component {
 public:
  ObstacleMultiplySpeed() = default;
  explicit ObstacleMultiplySpeed(Engine::AnimationCurve speedMultiply)
      : _speedMultiply(std::move(speedMultiply)) {}

  /// The speed taken on the first frame.
  float StartSpeed() const { return _startSpeed; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDisabled() override;

 private:
  Engine::AnimationCurve _speedMultiply;
  Engine::Ref<DynamicObstacle> _dynamicObstacle;
  float _startSpeed = 0.0f;
  bool _started = false;
  double _time = 0.0;
};

}  // namespace Misc::Entities::DynamicObstacles
