/*
 * Applies one radius to both the detection sphere and the range marker, so that what is shown
 * matches what is detected.
 */
#include "gameplay/towers/radius_scaler.h"

#include <cmath>
#include <stdexcept>

#include "gameplay/towers/target_monitor.h"
#include "platform/physics/collider.h"

namespace Quillon::Towers {

void RadiusScaler::OnCreated() {
  if (_monitorCollider) return;
  if (auto* monitor = GetComponentInChildren<TargetMonitor>(true)) _monitorCollider = monitor->Collider();
}

void RadiusScaler::SetRadius(float radius) {
  // NaN would pass the negative test alone. Checking before either write leaves sphere and marker
  // unchanged on a throw.
  if (!std::isfinite(radius) || radius < 0.0f)
    throw std::invalid_argument("RadiusScaler.SetRadius: the radius must be finite and not negative (got " +
                                std::to_string(radius) + ")");
  if (Engine::SphereCollider* collider = _monitorCollider.Get()) collider->SetRadius(radius);
  // Radius 3 gives (3, 0, 3) plus up, so the scale is (3, 1, 3).
  if (Engine::GameObject* visual = _visual.Get())
    visual->transform().SetLocalScale(ScaleMask * radius + Engine::Axis::Up);
}

}  // namespace Quillon::Towers
