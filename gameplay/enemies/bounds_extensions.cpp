/*
 * Picks floor points by rejection: GetRandomPosition draws candidates from GenerateRandomPoint
 * until one keeps its distance from the used points or the attempts run out. The used list is only
 * read, so the caller must add the returned point itself before asking for the next.
 */
#include "gameplay/enemies/bounds_extensions.h"

#include "platform/services/random.h"

namespace Quillon::Enemies {

Engine::Vector3 BoundsExtensions::GenerateRandomPoint(const Engine::Bounds& bounds, float radius,
                                                      Engine::Random& random) {
  const Engine::Vector3 min = bounds.Min();
  const Engine::Vector3 max = bounds.Max();
  // With min.x 0, max.x 10 and radius 2, x falls between 2 and 8.
  const float x = random.Range(min.x + radius, max.x - radius);
  const float z = random.Range(min.z + radius, max.z - radius);
  return {x, min.y, z};
}

Engine::Vector3 BoundsExtensions::GetRandomPosition(const Engine::Bounds& bounds,
                                                    const std::vector<Engine::Vector3>& used, float radius,
                                                    Engine::Random& random) {
  Engine::Vector3 candidate{0.0f};
  // Attempts 0 to MaxAttemptCount inclusive: MaxAttemptCount + 1 candidates.
  for (int attempt = 0; attempt <= MaxAttemptCount; ++attempt) {
    candidate = GenerateRandomPoint(bounds, radius, random);
    bool free = true;
    for (const Engine::Vector3& p : used)
      if (Engine::Distance(p, candidate) < radius) {
        free = false;
        break;
      }
    if (free) return candidate;
  }
  // The attempts ran out, so this point may lie closer than radius to a used one; the bounded loop
  // still ends in a crowded box.
  return candidate;
}

}  // namespace Quillon::Enemies
