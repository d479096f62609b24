/*
 * Drives one body from a progress value that is set directly or taken from a clock advanced by
 * physics steps. Both ways meet in SetValue, which clamps the value, checks the body and its
 * binding, and passes the value to the movement kind. Binding can replace the value and the clock,
 * so it runs before the value is applied.
 */
#include "modules/obstacles/dynamic_obstacle.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace Misc::Entities::DynamicObstacles {

DynamicObstacle::DynamicObstacle(Engine::Rigidbody& handler, Settings settings)
    : Handler(&handler),
      StartMoveFromThisPosition(settings.startMoveFromThisPosition),
      _movingType(std::move(settings.movingType)),
      _speed(settings.speed),
      _autoMove(settings.autoMove),
      _autoLoopType(settings.autoLoopType) {}

void DynamicObstacle::SetValue(float value) {
  if (!_movingType) throw std::logic_error("тип передвижения не задан");
  _value = Engine::Clamp01(value);
  ValidateAndFixData();
  _movingType->ApplyValue(_value);
}

void DynamicObstacle::ValidateAndFixData() {
  Engine::Rigidbody* body = Handler.Get();
  if (body == nullptr) return;
  if (!body->IsKinematic()) {
    Engine::Log::Warning("Динамическим препядствиям запрещено иметь физику");
    body->SetIsKinematic(true);
  }
  // A kind still bound to another body is bound again, which also takes a new start pose.
  if (_movingType->IsInit() && _movingType->Handler() == body) return;
  _movingType->Init(*body, *this);
  if (!StartMoveFromThisPosition) return;
  if (const auto* inverse = dynamic_cast<const IInverseValue*>(_movingType.get())) {
    _value = inverse->GetValue();
    // The clock can take the value as it is, because both cycles return 0.25 at clock 0.25.
    _time = _value;
  } else {
    Engine::Log::Warning("этот тип передвижение не умеет начинать движение с стартовой позиции");
  }
}

float DynamicObstacle::CycleValue(AutoModeLoopType loop, double time) {
  if (loop == AutoModeLoopType::Repeat) return Engine::Clamp01(static_cast<float>(time - std::floor(time)));
  // Flooring keeps the phase between 0 and 2 for negative clocks too: 1.5 gives 1 - |1.5 - 1| =
  // 0.5, and -0.5 becomes phase 1.5 with the same result.
  const double u = time - 2.0 * std::floor(time / 2.0);
  return static_cast<float>(1.0 - std::abs(std::clamp(u, 0.0, 2.0) - 1.0));
}

void DynamicObstacle::OnPhysicsStep() {
  if (!_autoMove) return;
  SetValue(CycleValue(_autoLoopType, _time));
  // Must follow SetValue, whose first call may reset the clock: a start at 0.25 with speed 1 and a
  // 0.02 step goes on to 0.27.
  _time += static_cast<double>(world().Clocks().FixedDeltaTime()) * _speed;
}

}  // namespace Misc::Entities::DynamicObstacles
