#pragma once
// Conditions of physical triggers: tests of the other collider.

#include <string>

#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Utils::TriggerAction::Conditions {

template <class T>
class GenericCondition : public Engine::Component {
 public:
  virtual bool IsMet(T value) = 0;
};

/// A condition on the other collider of a collision or trigger volume.
using PhysicalCondition = GenericCondition<Engine::Collider&>;

/// Met when the collider's object carries the tag.
class ColliderTagCondition : public PhysicalCondition {
 public:
  const std::string& TargetTag() const { return _targetTag; }
  void SetTargetTag(std::string tag) { _targetTag = std::move(tag); }
  bool IsMet(Engine::Collider& collider) override;

 private:
  std::string _targetTag;
};

/// Met whenever its wrapped condition is met; the first such call clears IsFirstTime.
class NotFirstTimeCondition : public PhysicalCondition {
 public:
  void SetCondition(PhysicalCondition* condition) { _condition = condition; }
  bool IsFirstTime() const { return _isFirstTime; }
  bool IsMet(Engine::Collider& collider) override;

 private:
  Engine::Ref<PhysicalCondition> _condition;
  bool _isFirstTime = true;
};

}  // namespace Utils::TriggerAction::Conditions
