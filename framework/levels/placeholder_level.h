#pragma once
// PlaceholderLevel: an empty level template, registered under "PlaceholderLevel" so that the shipped
// level files load before the game's own level template exists. The game's content replaces it:
// its levels name their own template, and nothing else refers to this one.

#include <string_view>

namespace Main::Levels {

/// The name the placeholder template is registered under.
inline constexpr std::string_view kPlaceholderLevelTemplate = "PlaceholderLevel";

}  // namespace Main::Levels
