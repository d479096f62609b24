#pragma once
// DynamicObstacle: a kinematic obstacle driven by a progress value in [0, 1]. Its movement kind turns
// the value into a place or a rotation of the body (Handler); in automatic mode every physics step
// runs the value through a ping-pong (triangle: 0 at even cycle times, 1 at odd) or repeating
// (sawtooth) cycle and then advances the cycle clock by step × speed.
//
// The first value set binds the kind to the body; with StartMoveFromThisPosition a kind that can
// report the value of the body's authored place (IInverseValue) starts the cycle there, so the
// obstacle never jumps. A body that is not kinematic is made kinematic with a warning. The cycle
// clock is kept in double precision, so a cycle stays on its phase over any length of play.

#include <memory>

#include "modules/obstacles/dynamic_moving_type.h"
#include "platform/scene/component.h"

namespace Misc::Entities::DynamicObstacles {

enum class AutoModeLoopType : int { PingPong = 0, Repeat = 1 };

class DynamicObstacle : public Engine::Component {
 public:
  /// The editor values.
  struct Settings {
    std::shared_ptr<DynamicMovingType> movingType;
    /// Cycles of the value per second (for ping-pong one cycle is a half swing).
    float speed = 0.0f;
    bool autoMove = true;
    AutoModeLoopType autoLoopType = AutoModeLoopType::PingPong;
    bool startMoveFromThisPosition = true;
  };

  DynamicObstacle() = default;
  /// `handler` is the body moved (usually on the same object).
  DynamicObstacle(Engine::Rigidbody& handler, Settings settings);

  /// The body that is moved.
  Engine::Ref<Engine::Rigidbody> Handler;
  /// Start the cycle at the value that matches the body's authored place.
  bool StartMoveFromThisPosition = true;

  /// The current progress, 0 to 1.
  float Value() const { return _value; }
  /// Stores `value` clamped to [0, 1], validates the set-up and applies it. Throws
  /// std::logic_error "тип передвижения не задан" without a movement kind.
  void SetValue(float value);
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  bool AutoMove() const { return _autoMove; }
  void SetAutoMove(bool autoMove) { _autoMove = autoMove; }
  /// The automatic cycle's clock.
  double Time() const { return _time; }
  const std::shared_ptr<DynamicMovingType>& MovingType() const { return _movingType; }

  /// The value of the automatic cycle at clock `time`.
  static float CycleValue(AutoModeLoopType loop, double time);

 protected:
  void OnPhysicsStep() override;

 private:
  void ValidateAndFixData();

  std::shared_ptr<DynamicMovingType> _movingType;
  float _speed = 0.0f;
  bool _autoMove = true;
  AutoModeLoopType _autoLoopType = AutoModeLoopType::PingPong;
  float _value = 0.0f;
  double _time = 0.0;
};

}  // namespace Misc::Entities::DynamicObstacles
