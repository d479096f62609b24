#pragma once
// PhysicCalculation: predicts a launch by running the physics world ahead on a ghost of the body.
//
// One run, inside one call: the automatic stepping goes off; every body of the world and the contact
// table are saved (PhysicsWorld::SaveBodies); the ghost is built from the template at the origin
// without rotation and, when it has a rigid body, launched with the speed and angular velocity; the
// registered PhysicCalculatedBody participants start the run; the world steps SimulationFramesCount
// times by TrajectorySimulationToleraste, each step's ghost position going into Points; then every
// body is put back exactly, the ghost is destroyed at once, the participants end the run and the
// stepping comes back as it was. SecondCollisionPointIndex is cleared; FirstCollisionPoint stays empty.

#include "modules/trajectory/trajectory_calculation.h"

namespace Engine {
class World;
}

namespace Misc::Trajectory::Physic {

class PhysicCalculation final : public TrajectoryCalculationBase {
 public:
  PhysicCalculation(const TrajectoryConfig& config, Engine::World& world);

  /// Throws std::invalid_argument "PhysicCalculation.UpdateTrajectory: no body template" without one.
  void UpdateTrajectory(const Engine::Template& body, Engine::Vector3 origin, Engine::Vector3 speed,
                        Engine::Vector3 angularVelocity) override;

 private:
  Engine::World& _world;
};

}  // namespace Misc::Trajectory::Physic
