#include "content/level/level_title.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace Content::Level {

std::string ShownTitle(std::string_view authored, double playerLevelNumber) {
  constexpr std::string_view kPrefix = "Level ";
  if (!authored.starts_with(kPrefix)) return std::string(authored);
  const std::string_view number = authored.substr(kPrefix.size());
  const bool numbered = !number.empty() && std::all_of(number.begin(), number.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
  // A stored number that is not a finite count of at least 1 shows the authored title.
  if (!numbered || !std::isfinite(playerLevelNumber) || playerLevelNumber < 1.0 || playerLevelNumber > 1e9)
    return std::string(authored);
  return fmt::format("Level {}", static_cast<long long>(std::floor(playerLevelNumber)));
}

}  // namespace Content::Level
