#pragma once
// BoundsExtensions: random points on the floor of a box, kept apart from each other.

#include <vector>

#include "platform/math/math.h"

namespace Engine {
class Random;
}

namespace Quillon::Enemies {

struct BoundsExtensions {
  /// GetRandomPosition draws up to MaxAttemptCount + 1 candidates.
  static constexpr int MaxAttemptCount = 10;

  /// A point with x in [min.x + radius, max.x − radius], z in [min.z + radius, max.z − radius] (ends
  /// included) and y = min.y, the box's floor. The box must be wider than 2 × radius on x and z.
  static Engine::Vector3 GenerateRandomPoint(const Engine::Bounds& bounds, float radius,
                                             Engine::Random& random);
  /// The first of up to MaxAttemptCount + 1 candidates from GenerateRandomPoint that lies at a 3D
  /// distance of at least `radius` from every used position; the last candidate when none does.
  static Engine::Vector3 GetRandomPosition(const Engine::Bounds& bounds,
                                           const std::vector<Engine::Vector3>& used, float radius,
                                           Engine::Random& random);
};

}  // namespace Quillon::Enemies
