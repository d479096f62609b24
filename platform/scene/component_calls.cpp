/*
 * Hands one physics event to the components of one object. Each public function wraps its handler
 * in a lambda and passes it, with the handler's name for the log, to a shared template. That
 * template takes a list of targets, then calls them one by one under a guard.
 */
#include "platform/scene/component_calls.h"

#include <array>
#include <vector>

#include "platform/core/guard.h"

namespace Engine {

namespace {
template <class F>
void Deliver(GameObject& object, const char* callback, F&& call) {
  // The targets are taken before the first call (a callback may add or remove components). Contacts
  // are delivered every physics step, so an object of up to 16 components needs no heap.
  constexpr std::size_t kInline = 16;
  const auto& components = object.Components();
  std::array<Ref<Component>, kInline> inlineTargets;
  std::vector<Ref<Component>> heapTargets;
  Ref<Component>* targets = inlineTargets.data();
  // With 16 components the inline array is enough and the vector stays empty; with 17 the vector
  // holds them all.
  if (components.size() > kInline) {
    heapTargets.resize(components.size());
    targets = heapTargets.data();
  }
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) targets[i] = components[i].get();
  for (std::size_t i = 0; i < count; ++i) {
    Ref<Component>& c = targets[i];
    // Checked just before each call, not when the list is taken, so a component that an earlier
    // callback disabled is passed over.
    if (!c || !c->IsActiveAndEnabled()) continue;
    Component& target = *c;
    Guard([&] { return target.TypeName() + "." + callback; }, [&] { call(target); });
  }
}
}  // namespace

void ComponentCalls::TriggerEnter(GameObject& o, Collider& other) {
  // The handlers are protected in Component, which befriends this class but not Deliver, so the
  // call has to be written inside a member function.
  Deliver(o, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
}
void ComponentCalls::TriggerStay(GameObject& o, Collider& other) {
  Deliver(o, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); });
}
void ComponentCalls::TriggerExit(GameObject& o, Collider& other) {
  Deliver(o, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
}
void ComponentCalls::CollisionEnter(GameObject& o, const Collision& collision) {
  Deliver(o, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
}
void ComponentCalls::CollisionStay(GameObject& o, const Collision& collision) {
  Deliver(o, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(collision); });
}
void ComponentCalls::CollisionExit(GameObject& o, const Collision& collision) {
  Deliver(o, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(collision); });
}

}  // namespace Engine
