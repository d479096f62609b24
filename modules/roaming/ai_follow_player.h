#pragma once
// AIFollowPlayer: walks its rigid body along a navigation path to the player or to the nearest foe.
//
// The path is calculated when the component is enabled and again every `recalulatePathTime` seconds
// (so a block moved into the way is walked around at the next calculation). Every physics step the
// body turns (about the up axis) towards the target and, while there are corners left, moves
// `movementSpeed` × step towards the current corner at its own height; a corner closer than
// `nextPathToleraste` counts as reached. The agent (a NavAgent on the same object) only plans: it
// never moves or turns the object itself.

#include "modules/roaming/roaming_targets.h"
#include "platform/navigation/nav_path.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class NavAgent;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Misc::Enemies {

class AIFollowPlayer : public Engine::Component {
 public:
  /// The editor values.
  struct Settings {
    TargetType target = TargetType::Player;
    Core::Damagables::Team team = Core::Damagables::Team::Enemy;
    float movementSpeed = 2.0f;
    float recalulatePathTime = 0.5f;
    float nextPathToleraste = 0.1f;
  };

  AIFollowPlayer() = default;
  explicit AIFollowPlayer(const Settings& settings) : _settings(settings) {}

  /// The corners of the current path and the one walked to.
  const Engine::NavPath& Path() const { return _path; }
  std::size_t IndexInPath() const { return _indexInPath; }
  /// Plans the path to the target now (nothing without a target).
  void Recalculate();
  /// The transform gone for; null when there is none. Throws std::out_of_range for an unknown type.
  Engine::Transform* FindTarget() const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnPhysicsStep() override;

 private:
  Engine::Routine RecalculateForEver();

  Settings _settings;
  Engine::Ref<Engine::Rigidbody> _rb;
  Engine::Ref<Engine::NavAgent> _agent;
  Engine::NavPath _path;
  std::size_t _indexInPath = 0;
  bool _following = false;
  Engine::RoutineHandle _recalculateRoutine;
};

}  // namespace Misc::Enemies
