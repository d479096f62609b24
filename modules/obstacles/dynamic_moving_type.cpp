/*
 * Binds a movement kind to a body and turns progress values into MovePosition or MoveRotation
 * calls. Init stores the references and then lets the kind capture its start pose. ApplyValue
 * works from that stored start and not from the body's last pose, so rounding does not build up
 * from step to step.
 */
#include "modules/obstacles/dynamic_moving_type.h"

#include <glm/gtx/norm.hpp>

#include "modules/obstacles/dynamic_obstacle.h"
#include "platform/physics/rigidbody.h"

namespace Misc::Entities::DynamicObstacles {

void DynamicMovingType::Init(Engine::Rigidbody& handler, DynamicObstacle& target) {
  _handler = Engine::Ref<Engine::Rigidbody>(&handler);
  _target = Engine::Ref<DynamicObstacle>(&target);
  // The references must be set before this call, since the OnInit overrides read Handler() and
  // Target().
  OnInit();
  _isInit = true;
}

void Moving::OnInit() {
  if (Engine::Rigidbody* body = Handler()) _startPos = body->Position();
}

void Moving::ApplyValue(float normalValue) {
  if (glm::length2(_max - _min) < 1e-10f) return;
  if (Engine::Rigidbody* body = Handler())
    body->MovePosition(_startPos + _min + Engine::Clamp01(normalValue) * (_max - _min));
}

float Moving::GetValue() const {
  const Engine::Vector3 span = _max - _min;
  const float length2 = glm::length2(span);
  if (length2 < 1e-10f) return 0.0f;
  // Projects the start position onto the segment: min (-1, 0, 0) and max (3, 0, 0) give 4 / 16 =
  // 0.25, and ApplyValue(0.25) lands on the start again.
  return glm::dot(span, -_min) / length2;
}

void Rotating::OnInit() {
  DynamicObstacle* obstacle = Target();
  Engine::Rigidbody* body = Handler();
  if (obstacle != nullptr && body != nullptr && obstacle->StartMoveFromThisPosition)
    _startRotation = body->Rotation();
}

void Rotating::ApplyValue(float normalValue) {
  Engine::Rigidbody* body = Handler();
  if (body == nullptr) return;
  const Engine::Quaternion r = Engine::FromEuler(_axis * (normalValue * 360.0f));
  // Without a stored start the result is absolute: value 0.25 about the y axis is a plain 90
  // degree turn, whatever the authored rotation was.
  body->MoveRotation(_startRotation ? *_startRotation * r : r);
}

}  // namespace Misc::Entities::DynamicObstacles
