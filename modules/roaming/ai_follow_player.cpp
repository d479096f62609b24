/*
 * Steers a rigid body along a planned path while facing its target. A timed routine refreshes the
 * path from the body's current position, and the physics step consumes its corners through
 * _indexInPath. Planning and walking share just the path and that index, so each new path has to
 * reset the index.
 */
#include "modules/roaming/ai_follow_player.h"

#include <glm/gtx/norm.hpp>

#include "framework/core/player.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace Misc::Enemies {

void AIFollowPlayer::OnCreated() {
  _agent = GetComponent<Engine::NavAgent>();
  _rb = GetComponent<Engine::Rigidbody>();
  if (Engine::NavAgent* agent = _agent.Get()) {
    agent->SetEnabled(false);
    // With these updates off, the agent does not compete with the physics step for the object's
    // position and rotation.
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    agent->SetUpdateUpAxis(false);
  }
}

void AIFollowPlayer::OnEnabled() {
  if (Engine::NavAgent* agent = _agent.Get()) agent->SetEnabled(true);
  _following = true;
  // Plans at once, because the routine waits a full interval before its first calculation.
  Recalculate();
  _recalculateRoutine = StartRoutine(RecalculateForEver());
}

void AIFollowPlayer::OnDisabled() {
  _following = false;
  // Without this stop, enabling again would add a second recalculation loop beside the old one.
  StopRoutine(_recalculateRoutine);
}

Engine::Routine AIFollowPlayer::RecalculateForEver() {
  for (;;) {
    co_await Engine::WaitForSeconds{_settings.recalulatePathTime};
    Recalculate();
  }
}

Engine::Transform* AIFollowPlayer::FindTarget() const {
  switch (_settings.target) {
    case TargetType::Player: {
      auto player = Main::Game::Player::Instance();
      return player ? &player->transform() : nullptr;
    }
    case TargetType::NearestEnemy: {
      Core::Damagables::Damageable* foe = NearestFoe(_settings.team, transform().Position(), false);
      return foe != nullptr ? &foe->transform() : nullptr;
    }
  }
  ThrowTargetType("AIFollowPlayer.FindTarget", _settings.target);
}

void AIFollowPlayer::Recalculate() {
  Engine::Transform* target = FindTarget();
  Engine::NavAgent* agent = _agent.Get();
  Engine::Rigidbody* body = _rb.Get();
  // Leaving here keeps the old path and index, so the body walks on to the last known corners when
  // the target is gone.
  if (target == nullptr || agent == nullptr || body == nullptr) return;
  // The agent does not follow the body by itself, so it is told where the body stands before
  // planning.
  agent->SetNextPosition(body->Position());
  agent->CalculatePath(target->Position(), _path);
  _indexInPath = 0;
}

void AIFollowPlayer::OnPhysicsStep() {
  Engine::Rigidbody* body = _rb.Get();
  Engine::Transform* target = FindTarget();
  if (body == nullptr) return;
  const Engine::Vector3 own = body->Position();
  if (target != nullptr) {
    Engine::Vector3 d = target->Position() - own;
    // Dropping the height keeps the body upright; the length check below avoids a look rotation
    // from a zero vector when the target is straight above or below.
    d.y = 0.0f;
    if (glm::length2(d) > 1e-10f) body->SetRotation(Engine::LookRotation(d));
  }
  if (!_following || _indexInPath >= _path.corners.size()) return;
  const Engine::Vector3& corner = _path.corners[_indexInPath];
  const Engine::Vector3 p(corner.x, own.y, corner.z);
  const Engine::Vector3 towards = p - own;
  const float distance = glm::length(towards);
  // Standing on the corner would divide by zero; a zero direction leaves the body in place and
  // lets the reach test below advance the index.
  const Engine::Vector3 direction = distance < 1e-5f ? Engine::Vector3(0.0f) : towards / distance;
  // The step is not cut short at the corner, so it must stay small against the tolerance: speed 2
  // with a 0.02 s step moves 0.04, under the default 0.1.
  const Engine::Vector3 moved = own + direction * _settings.movementSpeed * world().Clocks().FixedDeltaTime();
  body->MovePosition(moved);
  if (glm::length(p - moved) < _settings.nextPathToleraste) ++_indexInPath;
}

}  // namespace Misc::Enemies
