#pragma once
// NavPath: a route over a walkable surface as its corner points.

#include <vector>

#include "platform/core/enum_names.h"
#include "platform/math/math.h"

namespace Engine {

/// Complete: the path reaches the target (or the walkable point nearest to it). Partial: the target
/// cannot be reached; the path ends at the reachable point nearest to it. Invalid: no path at all.
QUILLON_ENUM(NavPathStatus, PathComplete, PathPartial, PathInvalid);

struct NavPath {
  /// The start, every turn, and the end, at the surface's height. Empty for an invalid path.
  std::vector<Vector3> corners;
  NavPathStatus status = NavPathStatus::PathInvalid;

  void Clear() {
    corners.clear();
    status = NavPathStatus::PathInvalid;
  }
  /// Length along the corners.
  float Length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) total += Distance(corners[i - 1], corners[i]);
    return total;
  }
};

}  // namespace Engine
