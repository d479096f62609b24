#pragma once
// Random: the game's seeded random numbers (PCG32), identical on every platform for one seed.

#include <cstdint>

#include "platform/math/math.h"

namespace Engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }
  void SetSeed(std::uint64_t seed);

  /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// A number in [min, max].
  float Range(float min, float max);
  /// A number in [0, 1].
  float Value();
  /// A uniformly random point in the unit disc.
  Vector2 InsideUnitCircle();
  /// A uniformly random point in the unit ball.
  Vector3 InsideUnitSphere();
  /// A uniformly random unit vector.
  Vector3 OnUnitSphere();
  std::uint32_t NextUInt();

 private:
  std::uint64_t _state = 0;
  std::uint64_t _increment = 0;
};

}  // namespace Engine
