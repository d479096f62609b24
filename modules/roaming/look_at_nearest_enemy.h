#pragma once
// LookAtNearestEnemy: every frame turns its object towards the nearest living foe of its damageable.

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Core::Damagables {
class Damageable;
}

namespace Bramble::Enemies {

class LookAtNearestEnemy : public Engine::Component {
 public:
  LookAtNearestEnemy() = default;
  explicit LookAtNearestEnemy(Engine::Ref<Core::Damagables::Damageable> damagable)
      : _damagable(std::move(damagable)) {}

  /// The last direction looked along.
  Engine::Vector3 Direction() const { return _dir; }

 protected:
  void OnFrame() override;

 private:
  Engine::Ref<Core::Damagables::Damageable> _damagable;
  Engine::Vector3 _dir{0.0f};
};

}  // namespace Bramble::Enemies
