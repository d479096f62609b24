#pragma once
// Physical triggers: fire on collisions of their object's colliders or on colliders passing through a
// trigger volume of their object, when every condition holds for the other collider.

#include <vector>

#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/scene/ref.h"
#include "toolkit/triggers/conditions.h"
#include "toolkit/triggers/mono_trigger.h"

namespace Utils::TriggerAction {

class PhysicalTrigger : public MonoTrigger {
 public:
  void SetConditions(std::vector<Engine::Ref<Conditions::PhysicalCondition>> conditions) {
    _conditions = std::move(conditions);
  }
  /// Fires the action when every condition is met by `other`, asked in order up to the first that is
  /// not (none: it fires). A condition that no longer exists is not met.
  void Process(Engine::Collider& other);
  /// Switches the trigger on.
  virtual void Enable() = 0;
  /// Switches the trigger off: it fires nothing until enabled.
  virtual void Disable() = 0;

 private:
  std::vector<Engine::Ref<Conditions::PhysicalCondition>> _conditions;
};

/// Collision triggers: the component itself is switched by Enable and Disable.
class CollisionTriggerBase : public PhysicalTrigger {
 public:
  void Enable() override { SetEnabled(true); }
  void Disable() override { SetEnabled(false); }
};

/// Fires when a collision of the object begins.
class CollisionEnterTrigger : public CollisionTriggerBase {
 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;
};

/// Fires when a collision of the object ends.
class CollisionExitTrigger : public CollisionTriggerBase {
 protected:
  void OnCollisionExit(const Engine::Collision& collision) override;
};

/// Fires every physics step of a collision.
class CollisionStayTrigger : public CollisionTriggerBase {
 protected:
  void OnCollisionStay(const Engine::Collision& collision) override;
};

/// Triggers on the object's own trigger volume: the first collider of the object, made a trigger
/// volume when first used. Enable and Disable switch that collider.
class ColliderTriggerTrigger : public PhysicalTrigger {
 public:
  /// The object's collider, switched to a trigger volume (null when the object has none).
  Engine::Collider* Volume();
  void Enable() override;
  void Disable() override;

 private:
  Engine::Ref<Engine::Collider> _collider;
};

/// Fires when a collider enters the volume; marks the object's collider as a trigger on creation.
class ColliderTriggerEnterTrigger : public ColliderTriggerTrigger {
 protected:
  void OnCreated() override { Volume(); }
  void OnTriggerEnter(Engine::Collider& other) override { Process(other); }
};

/// Fires when a collider leaves the volume.
class ColliderTriggerExitTrigger : public ColliderTriggerTrigger {
 protected:
  void OnTriggerExit(Engine::Collider& other) override { Process(other); }
};

/// Fires every physics step a collider stays in the volume.
class ColliderTriggerStayTrigger : public ColliderTriggerTrigger {
 protected:
  void OnTriggerStay(Engine::Collider& other) override { Process(other); }
};

/// A box that marks a place: it fires nothing, and Enable and Disable do nothing.
class BoxTrigger : public PhysicalTrigger {
 public:
  Engine::Vector3 Size() const { return _size; }
  void SetSize(Engine::Vector3 size) { _size = size; }
  void Enable() override {}
  void Disable() override {}

 private:
  Engine::Vector3 _size{1.0f};
};

}  // namespace Utils::TriggerAction
