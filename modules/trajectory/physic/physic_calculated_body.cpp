/*
 * Keeps the list of bodies that join a prediction run and switches each between normal play and
 * the run. StartSimulation and EndSimulation must be called as a pair, because the first turns
 * components off and the second turns them on again.
 */
#include "modules/trajectory/physic/physic_calculated_body.h"

#include <algorithm>

#include "platform/core/process_state.h"
#include "platform/physics/rigidbody.h"

namespace Misc::Trajectory::Physic {

namespace {
// One list for the whole process, holding plain pointers; OnDisabled has to remove a body before
// it goes away.
std::vector<PhysicCalculatedBody*>& Registered() {
  return Engine::ProcessState<std::vector<PhysicCalculatedBody*>>();
}
}  // namespace

void PhysicReact::OnCollisionEnter(const Engine::Collision& collision) {
  if (!isSimulationEnabled) HandleCollision(collision);
}

void PhysicReact::OnAfterFrame() {
  // EndSimulation only sets the pending flag; both flags are cleared here, once the frame's work
  // is over.
  if (!_endPending) return;
  _endPending = false;
  isSimulationEnabled = false;
}

PhysicCalculatedBody::PhysicCalculatedBody(std::vector<Engine::Ref<Engine::Component>> disableBySimulation,
                                           std::vector<Engine::Ref<PhysicReact>> reactors)
    : _disableBySimulation(std::move(disableBySimulation)), _reactors(std::move(reactors)) {}

const std::vector<PhysicCalculatedBody*>& PhysicCalculatedBody::RegisteredBodies() {
  return Registered();
}

void PhysicCalculatedBody::OnCreated() {
  _rb = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
}
void PhysicCalculatedBody::OnEnabled() {
  Registered().push_back(this);
}
void PhysicCalculatedBody::OnDisabled() {
  std::erase(Registered(), this);
}

void PhysicCalculatedBody::StartSimulation() {
  _isSimulate = true;
  for (const auto& component : _disableBySimulation)
    if (Engine::Component* c = component.Get()) c->SetEnabled(false);
  for (const auto& reactor : _reactors)
    if (PhysicReact* r = reactor.Get()) r->isSimulationEnabled = true;
}

void PhysicCalculatedBody::EndSimulation() {
  _isSimulate = false;
  for (const auto& component : _disableBySimulation)
    if (Engine::Component* c = component.Get()) c->SetEnabled(true);
  for (const auto& reactor : _reactors)
    if (PhysicReact* r = reactor.Get()) r->EndSimulation();
  // Raised last, so listeners find the components on and IsSimulate false, while the reactors
  // still ignore collisions until the frame ends.
  OnEndSimulate.Invoke();
}

}  // namespace Misc::Trajectory::Physic
