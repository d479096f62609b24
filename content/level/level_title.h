#pragma once
// The title a level shows in its HUD.

#include <string>
#include <string_view>

namespace Content::Level {

/// `authored`, except that a main level's numbered title ("Level 3") shows the player's own level
/// number instead (`playerLevelNumber`, GlobalParameters::DoubleLevelNumber, rounded down), which
/// keeps counting when the list of levels starts over. Other titles ("Tutorial 1") stay as written.
std::string ShownTitle(std::string_view authored, double playerLevelNumber);

}  // namespace Content::Level
