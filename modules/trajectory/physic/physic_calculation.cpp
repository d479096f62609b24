/*
 * Predicts a trajectory by running the real physics world ahead with a temporary ghost body,
 * recording its position after each step, then putting the bodies back. The whole run happens
 * inside one UpdateTrajectory call.
 */
#include "modules/trajectory/physic/physic_calculation.h"

#include <stdexcept>
#include <vector>

#include "modules/trajectory/physic/physic_calculated_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace Misc::Trajectory::Physic {

PhysicCalculation::PhysicCalculation(const TrajectoryConfig& config, Engine::World& world)
    : TrajectoryCalculationBase(config, world.System<Engine::PhysicsWorld>()), _world(world) {}

void PhysicCalculation::UpdateTrajectory(const Engine::Template& body, Engine::Vector3 origin,
                                         Engine::Vector3 speed, Engine::Vector3 angularVelocity) {
  if (!body) throw std::invalid_argument("PhysicCalculation.UpdateTrajectory: no body template");
  Result& result = SizedResult();
  Engine::PhysicsWorld& physics = Physics();
  // Remembered so that a caller who had automatic simulation off gets it back off.
  const bool automatic = physics.AutoSimulation();
  physics.SetAutoSimulation(false);
  // Saved before the ghost exists, so the snapshot covers only the bodies that were there already.
  const Engine::PhysicsSnapshot saved = physics.SaveBodies();

  Engine::GameObject& ghost = _world.Instantiate(body, origin, Engine::kIdentity);
  if (auto* rb = ghost.GetComponent<Engine::Rigidbody>()) {
    rb->SetVelocity(speed);
    rb->SetAngularVelocity(angularVelocity);
  }
  // Weak copies: the run's callbacks may enable, disable or destroy participants, or the ghost.
  std::vector<Engine::Ref<PhysicCalculatedBody>> participants;
  for (PhysicCalculatedBody* participant : PhysicCalculatedBody::RegisteredBodies())
    participants.emplace_back(participant);
  for (const auto& participant : participants)
    if (participant) participant->StartSimulation();
  // Lets the loop notice that a callback destroyed the ghost before its transform is touched.
  const Engine::Ref<Engine::GameObject> ghostRef(&ghost);

  const float dt = Config().TrajectorySimulationToleraste();
  for (Engine::Vector3& point : result.Points) {
    // The step comes before the reading, so with dt 0.02 the first point lies at 0.02 s, not at
    // the origin.
    physics.Simulate(dt);
    if (ghostRef) point = ghost.transform().Position();
  }
  result.SecondCollisionPointIndex.reset();

  // Bodies return to their places before participants are told of the end, so OnEndSimulate
  // listeners see the restored state.
  physics.RestoreBodies(saved);
  if (ghostRef) _world.DestroyImmediate(ghost);
  for (const auto& participant : participants)
    if (participant) participant->EndSimulation();
  physics.SetAutoSimulation(automatic);
}

}  // namespace Misc::Trajectory::Physic
