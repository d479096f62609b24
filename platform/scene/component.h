#pragma once
// Component: behaviour attached to a scene object.
//
// The engine calls a component's lifecycle callbacks in this order (see World for the frame):
//   OnCreated      once, when the component is added (for a template: after the whole template is built)
//   OnEnabled      each time it becomes enabled on an active object
//   OnFirstFrame   once, before its first OnFrame
//   OnPhysicsStep  every fixed step
//   OnFrame        every frame
//   OnAfterFrame   every frame, after the routines have run
//   OnDisabled     each time it stops being enabled on an active object
//   OnDestroyed    once, when it is destroyed
// OnPhysicsStep, OnFrame and OnAfterFrame are called only on components whose class overrides them.
// An exception thrown by a callback is caught by the engine, logged as an error, and the frame goes on.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/routines/routine.h"
#include "platform/scene/detail/kind_store.h"
#include "platform/scene/detail/lifecycle.h"
#include "platform/scene/ref.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *_object; }
  Transform& transform() const;
  World& world() const;

  /// Whether the component wants callbacks; it gets them only while its object is active too.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// The component's class name, for messages.
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Components live in their class's store (Detail::KindStore): GameObject::AddComponent makes them
  /// there, and one made by plain new goes to the store for its size.
  static void* operator new(std::size_t size) { return Detail::KindStore::ForSize(size).Allocate(); }
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void* memory) noexcept { Detail::KindStore::Free(memory); }
  static void operator delete(void*, void*) noexcept {}

 protected:
  Component() = default;

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

  /// Trigger volumes: `other` entered, stayed in or left a trigger of this object (or the reverse).
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  /// Solid contacts between a collider of this object and another.
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

 private:
  friend class Detail::Lifecycle;
  friend class ComponentCalls;

  GameObject* _object = nullptr;
  bool _enabled = true;
  bool _created = false;          // OnCreated has run
  bool _enableDelivered = false;  // OnEnabled ran and OnDisabled has not yet matched it
  bool _started = false;          // OnFirstFrame has run
  bool _destroyRequested = false;
  bool _destroyed = false;            // OnDestroyed has run
  std::uint8_t _frameCalls = 0;       // the frame callbacks its class overrides (Detail::FrameCallBit)
  std::uint64_t _firstFrameWalk = 0;  // the first-frame walk under way when it was added (0: none)
  // Its place in each of the world's frame-call lists.
  std::array<std::uint32_t, Detail::kFrameCallCount> _callSlots{Detail::kNoCallSlot, Detail::kNoCallSlot,
                                                                Detail::kNoCallSlot, Detail::kNoCallSlot};
};

}  // namespace Engine

#include "platform/scene/game_object.h"

namespace Engine {
template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _object->GetComponentInParent<T>();
}
}  // namespace Engine
