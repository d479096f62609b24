#pragma once
// The participants of a physics prediction run (PhysicCalculation).
//
// PhysicCalculatedBody marks a body that takes part: while enabled it is listed in RegisteredBodies;
// during a run its _disableBySimulation components are switched off and its reactors told that a run
// is on, and after it OnEndSimulate is called. PhysicReact sees collisions: HandleCollision only for
// collisions outside runs; a run's end reaches it at the end of the frame, so collisions caused by
// putting the bodies back in that frame still count as part of the run.

#include <vector>

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Engine {
class Rigidbody;
}

namespace Misc::Trajectory::Physic {

class PhysicReact : public Engine::Component {
 public:
  /// True while a prediction run is on (and until the end of the frame it ends in).
  bool isSimulationEnabled = false;

  /// Called for every collision entry outside prediction runs (default: nothing).
  virtual void HandleCollision(const Engine::Collision& collision) { (void)collision; }
  /// The run has ended: isSimulationEnabled is cleared at the end of this frame.
  void EndSimulation() { _endPending = true; }

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnAfterFrame() override;

 private:
  bool _endPending = false;
};

class PhysicCalculatedBody : public Engine::Component {
 public:
  PhysicCalculatedBody() = default;
  /// `disableBySimulation`: components switched off during runs; `reactors`: told of every run.
  PhysicCalculatedBody(std::vector<Engine::Ref<Engine::Component>> disableBySimulation,
                       std::vector<Engine::Ref<PhysicReact>> reactors);

  /// The enabled participants, in enabling order.
  static const std::vector<PhysicCalculatedBody*>& RegisteredBodies();

  /// Called at the end of every run.
  Engine::CallbackList<> OnEndSimulate;

  /// Its rigid body (taken on creation); null without one.
  Engine::Rigidbody* Body() const { return _rb.Get(); }
  /// True during a run.
  bool IsSimulate() const { return _isSimulate; }
  /// A run starts: components off, reactors on.
  void StartSimulation();
  /// The run is over: components back on, reactors told, OnEndSimulate raised.
  void EndSimulation();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<Engine::Ref<Engine::Component>> _disableBySimulation;
  std::vector<Engine::Ref<PhysicReact>> _reactors;
  Engine::Ref<Engine::Rigidbody> _rb;
  bool _isSimulate = false;
};

}  // namespace Misc::Trajectory::Physic
