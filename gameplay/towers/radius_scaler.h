#pragma once
// RadiusScaler: gives a shooter's detection sphere its radius and sizes the range marker to show it.

#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Quillon::Towers {

class RadiusScaler : public Engine::Component {
 public:
  /// The axes of the marker that the radius scales; y stays 1.
  static constexpr Engine::Vector3 ScaleMask{1.0f, 0.0f, 1.0f};

  /// Sets the sphere's radius to `radius` and the marker's local scale to (radius, 1, radius), so a
  /// marker whose mesh has radius 1 at scale 1 shows the range. Throws std::invalid_argument for a
  /// negative or non-finite radius (as the sphere does). A missing sphere or marker is skipped.
  void SetRadius(float radius);

  /// The detection sphere (when unset on creation: the collider of the first TargetMonitor below).
  Engine::SphereCollider* MonitorCollider() const { return _monitorCollider.Get(); }
  void SetMonitorCollider(Engine::SphereCollider* collider) { _monitorCollider = collider; }
  /// The range marker's object.
  Engine::GameObject* Visual() const { return _visual.Get(); }
  void SetVisual(Engine::GameObject* visual) { _visual = visual; }

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::SphereCollider> _monitorCollider;
  Engine::Ref<Engine::GameObject> _visual;
};

}  // namespace Quillon::Towers
