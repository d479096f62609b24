#include "meta/shop/upgrade.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Main::Meta::Shop {

int UpgradeIndexFor(int index, int length, bool looped, const char* who) {
  if (length < 1)
    throw std::logic_error(std::string(who) + ": the upgrade ladder has no levels (got index " +
                           std::to_string(index) + ")");
  if (!looped) return std::clamp(index, 0, length - 1);
  // Repeat(t, n) = t - floor(t / n) * n, held within [0, n], in single precision; a ladder of one
  // level has no range to repeat over and stays at level 0.
  const float n = static_cast<float>(length - 1);
  if (n <= 0.0f) return 0;
  const float t = static_cast<float>(index);
  const float repeated = std::clamp(t - std::floor(t / n) * n, 0.0f, n);
  return static_cast<int>(repeated);
}

int ClampedLevel(int index, int length) {
  return length < 1 ? 0 : std::clamp(index, 0, length - 1);
}

}  // namespace Main::Meta::Shop
