#pragma once
// PoolUtility: returning a copy to its pool from what the caller holds.

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

#include "saving/component_storage.h"
#include "toolkit/pools/pool_beacon.h"
#include "toolkit/pools/pool_handler.h"

namespace Pool {

class PoolUtility {
 public:
  PoolUtility() = delete;

  /// PoolHandler::Return(component): for copies PoolHandler::Get handed out.
  template <class T>
  static void ReturnToThePool(T& component) {
    PoolHandler::Return<T>(component);
  }
  /// PoolHandler::Return(key, component).
  template <class T>
  static void ReturnToThePool(T& component, std::string_view key) {
    PoolHandler::Return<T>(key, component);
  }
  /// Returns the copy `sceneObject` to its pool through the PoolBeacon registered for it. Throws
  /// std::invalid_argument when the object carries no registered beacon.
  template <class T = void>
  static void ReturnToPool_Beacon(Engine::GameObject& sceneObject) {
    auto* beacon = Tessel::ComponentStorage::ComponentStorage::GetElement<PoolBeacon>(sceneObject);
    if (beacon == nullptr || beacon->ThisBeacon() == nullptr)
      throw std::invalid_argument(fmt::format(
          "PoolUtility.ReturnToPool_Beacon: the object has no pool beacon (got \"{}\")", sceneObject.Name()));
    beacon->ThisBeacon()->ReturnToThePool();
  }
};

}  // namespace Pool
