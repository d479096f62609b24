#include "gameplay/enemies/enemy_movement.h"

#include "gameplay/enemies/enemies_config.h"
#include "platform/navigation/nav_agent.h"
#include "platform/scene/world.h"

namespace Quillon::Enemies {

void EnemyMovement::SetAgent(Engine::NavAgent* agent) {
  _agent = agent;
}

void EnemyMovement::OnCreated() {
  if (!_agent) _agent = GetComponent<Engine::NavAgent>();
  if (Engine::NavAgent* agent = _agent.Get()) agent->SetUpdateRotation(false);
}

void EnemyMovement::SetPath(std::vector<Engine::Vector3> pathPoints, float speed) {
  SetSpeed(speed);
  // One path at a time: a second routine would move the enemy twice per frame.
  if (_followPath) StopRoutine(_followPath);
  _followPath = StartRoutine(FollowPath(std::move(pathPoints)));
}

void EnemyMovement::SetSpeed(float speed) {
  if (Engine::NavAgent* agent = _agent.Get()) agent->SetSpeed(speed);
}

void EnemyMovement::Stop(bool agentEnabled) {
  StopAllRoutines();
  _followPath = {};
  if (Engine::NavAgent* agent = _agent.Get()) agent->SetEnabled(agentEnabled);
}

bool EnemyMovement::IsFollowingPath() const {
  return _followPath && world().Routines().IsRunning(_followPath);
}

Engine::Routine EnemyMovement::FollowPath(std::vector<Engine::Vector3> points) {
  std::size_t target = 0;
  while (target < points.size()) {
    Engine::Transform& t = transform();
    Engine::Vector3 d = points[target] - t.Position();
    if (glm::length2(d) < _thresholdSqr) {
      ++target;  // reached: test the next point in this same frame
      continue;
    }
    Engine::NavAgent* agent = _agent.Get();
    if (agent == nullptr) co_return;
    const float dt = world().Clocks().DeltaTime();
    const float length = glm::length(d);
    const Engine::Vector3 direction = length > 1e-5f ? d / length : Engine::Vector3{0.0f};
    agent->Move(direction * agent->Speed() * dt);
    // A zero direction has no look rotation: the enemy keeps facing where it faced.
    if (length > 1e-5f) {
      const float factor = Engine::Clamp01(EnemiesConfig::Instance().AngularSpeed() * dt);
      t.SetRotation(Engine::Nlerp(t.Rotation(), Engine::LookRotation(d, Engine::Axis::Up), factor));
    }
    // The agent and the point are what the next frame reads first.
    co_await Engine::NextFrame{{agent, &points[target]}};
  }
}

}  // namespace Quillon::Enemies
