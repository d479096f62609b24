/*
 * Returns a copy that was switched off only while handed out, since a second return throws.
 */
#include "toolkit/pools/pool_beacon.h"

#include "platform/scene/game_object.h"

namespace Pool {

void PoolBeacon::OnDisabled() {
  if (!_returnOnDisable || !_thisBeacon || gameObject().ActiveSelf()) return;
  if (_thisBeacon->IsHandedOut()) _thisBeacon->ReturnToThePool();
}

}  // namespace Pool
