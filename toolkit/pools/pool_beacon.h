#pragma once
// Beacons: a mark on a copy handed out by a pool component, so that code holding only the copy's
// scene object can send it back (PoolUtility::ReturnToPool_Beacon).
//
// A PoolBeacon component sits on the copy; its ThisBeacon knows the pool and the copy's part. With
// ReturnOnDisable set, deactivating the copy's own object returns it too, so a copy that ends its
// life by hiding itself (a particle burst that deactivates when over, say) goes back on its own.
// Destroying a copy never returns it.

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Pool {

class PoolBeacon;

/// Sends one handed-out copy back to its pool.
class Beacon {
 public:
  virtual ~Beacon() = default;
  /// Returns the copy to its pool. Throws std::invalid_argument when it is not handed out.
  virtual void ReturnToThePool() = 0;
  /// Whether the copy is handed out by its pool now (false once the pool or the copy is gone).
  virtual bool IsHandedOut() const = 0;
  /// Whether the beacon binds the pool component `pool` and the copy's part `part`.
  virtual bool Binds(const void* pool, const void* part) const = 0;

  /// The PoolBeacon this beacon belongs to.
  PoolBeacon* MonoMain() const { return _monoMain.Get(); }

 protected:
  Engine::Ref<PoolBeacon> _monoMain;
};

/// The component on a handed-out copy that holds its beacon.
class PoolBeacon : public Engine::Component {
 public:
  /// The current beacon, or null before a pool component handed the copy out.
  Beacon* ThisBeacon() const { return _thisBeacon.get(); }
  void SetThisBeacon(std::unique_ptr<Beacon> beacon) { _thisBeacon = std::move(beacon); }

  /// Whether deactivating the copy's own object returns it to its pool (false by default).
  bool ReturnOnDisable() const { return _returnOnDisable; }
  void SetReturnOnDisable(bool value) { _returnOnDisable = value; }

 protected:
  /// With ReturnOnDisable: a copy whose own object was switched off, and that is still handed out,
  /// goes back to its pool. A disable by destruction or by a parent leaves it alone.
  void OnDisabled() override;

 private:
  std::unique_ptr<Beacon> _thisBeacon;
  bool _returnOnDisable = false;
};

}  // namespace Pool
