#pragma once
// EnemyMovement: walks an enemy along the path points through its navigation agent.
//
// Follow-path routine, one at a time, over its own copy of the points: each frame, while the target
// point lies at a squared distance under ThresholdSqr() it moves on to the next (several close points
// can be passed in one frame) and ends after the last one; otherwise it moves the agent by the
// direction to the point (zero for a distance of 1e-5 or less) × agent speed × frame time and turns
// the enemy towards the point by Nlerp with factor AngularSpeed × frame time (clamped to [0, 1]).
// The agent's own path finding and rotation are never used: its speed field is the walking speed.

#include <vector>

#include "platform/math/math.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class NavAgent;
}

namespace Quillon::Enemies {

class EnemyMovement : public Engine::Component {
 public:
  /// Sets the agent's speed, then starts the follow-path routine on `pathPoints` (a routine already
  /// following a path is stopped first).
  void SetPath(std::vector<Engine::Vector3> pathPoints, float speed);
  /// Sets the agent's speed. Throws for a negative or non-finite speed.
  void SetSpeed(float speed);
  /// Stops every routine of this component and sets the agent's enabled flag to `agentEnabled`.
  void Stop(bool agentEnabled = false);
  /// Whether a follow-path routine is running.
  bool IsFollowingPath() const;

  /// The squared distance under which a path point counts as reached (default 0.5).
  float ThresholdSqr() const { return _thresholdSqr; }
  void SetThresholdSqr(float thresholdSqr) { _thresholdSqr = thresholdSqr; }
  /// The navigation agent (found on this object on creation when unset).
  Engine::NavAgent* Agent() const { return _agent.Get(); }
  void SetAgent(Engine::NavAgent* agent);

 protected:
  /// Switches off the agent's own rotation.
  void OnCreated() override;

 private:
  Engine::Routine FollowPath(std::vector<Engine::Vector3> points);

  Engine::Ref<Engine::NavAgent> _agent;
  float _thresholdSqr = 0.5f;
  Engine::RoutineHandle _followPath;
};

}  // namespace Quillon::Enemies
