#pragma once
// PlaceholderLevel: an empty level template, registered under "PlaceholderLevel" by the loop tier's
// Register function, for levels that need no scene of their own (the level manager's and the game
// loop's tests). The game's levels name their own template.

#include <string_view>

namespace Main::Levels {

/// The name the placeholder template is registered under.
inline constexpr std::string_view kPlaceholderLevelTemplate = "PlaceholderLevel";

}  // namespace Main::Levels
