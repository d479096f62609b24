#pragma once
// Movement kinds of a DynamicObstacle: how a progress value in [0, 1] places or turns the obstacle's
// kinematic body. A kind is bound to one body and obstacle on the obstacle's first value (Init), and
// is held by the obstacle with its concrete kind ("$type" in JSON).

#include <optional>

#include "platform/json/json.h"
#include "platform/math/math.h"
#include "platform/scene/ref.h"

namespace Engine {
class Rigidbody;
}

namespace Misc::Entities::DynamicObstacles {

class DynamicObstacle;

/// A kind that can tell which value matches the body's current place.
class IInverseValue {
 public:
  virtual ~IInverseValue() = default;
  /// The value, 0 to 1 along the movement, that corresponds to where the body stands.
  virtual float GetValue() const = 0;
};

class DynamicMovingType : public Engine::Serializable {
 public:
  /// Binds the kind to `handler` and `target` and runs OnInit once.
  void Init(Engine::Rigidbody& handler, DynamicObstacle& target);
  /// Whether Init has run.
  bool IsInit() const { return _isInit; }
  /// The bound body; null before Init or once it is gone.
  Engine::Rigidbody* Handler() const { return _handler.Get(); }
  /// The bound obstacle; null before Init or once it is gone.
  DynamicObstacle* Target() const { return _target.Get(); }

  /// Called once by Init, after binding (default: nothing).
  virtual void OnInit() {}
  /// Places or turns the body for progress `normalValue` (0 to 1).
  virtual void ApplyValue(float normalValue) = 0;

 private:
  Engine::Ref<Engine::Rigidbody> _handler;
  Engine::Ref<DynamicObstacle> _target;
  bool _isInit = false;
};

/// Slides between the body's start position + `_min` and start position + `_max`.
class Moving : public DynamicMovingType, public IInverseValue {
 public:
  Moving() = default;
  Moving(Engine::Vector3 min, Engine::Vector3 max) : _min(min), _max(max) {}

  /// Remembers the body's position as the start position.
  void OnInit() override;
  /// Moves the body to start + min + clamp(n) × (max − min); nothing when min and max coincide.
  void ApplyValue(float normalValue) override;
  /// The start position's fraction along the segment from min to max.
  float GetValue() const override;

 private:
  Engine::Vector3 _min{0.0f};
  Engine::Vector3 _max{0.0f};
  Engine::Vector3 _startPos{0.0f};

  QUILLON_SERIALIZABLE(Moving, DynamicMovingType, _min, _max)
};

/// Turns the body by value × 360 degrees about `_axis` (as Euler angles), from its authored rotation
/// when the obstacle starts from its own position.
class Rotating : public DynamicMovingType {
 public:
  Rotating() = default;
  explicit Rotating(Engine::Vector3 axis) : _axis(axis) {}

  /// Remembers the body's rotation when the obstacle starts from its own position.
  void OnInit() override;
  void ApplyValue(float normalValue) override;

 private:
  Engine::Vector3 _axis{0.0f, 1.0f, 0.0f};
  std::optional<Engine::Quaternion> _startRotation;

  QUILLON_SERIALIZABLE(Rotating, DynamicMovingType, _axis)
};

}  // namespace Misc::Entities::DynamicObstacles
