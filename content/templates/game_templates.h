#pragma once
// The game's templates of one level's pieces, registered by name by RegisterGameTemplates (the game's
// Register function calls it, before any level file is read); a second call replaces the entries.
//
//   "Enemy", "EnemyTough"  an enemy of the column on the enemy layer (the tough one is bigger, darker
//                          and helmeted); each hit shows a "DamageIndicator"
//   "DamageIndicator"      the number that rises and fades over a hit enemy
//   "Tower", "Base"        a tower and the player's base, tuned from the LevelContext above them (the
//                          level's tower or base data, its enemies list, stop-shooting and
//                          level-finish signals); each binds its own DisableShooting
//   "GrenadeLauncher"      the level's one grenade, its aim marker and its self-cleaning explosion,
//                          listening to the level's grenade-hold-start signal
//   "GrenadeButton"        the button that raises that signal (inside the level's canvas)
//   "Shot"                 the streak a tower's shot sends to its target
//   "EnemyBurst"           the puff where an enemy dies
//   "Leaves"               leaves shaken from a tree that a thrown body hits
//   "DrawBar"              the ink bar: a DrawBar over a slider that does not take the pointer
//   "EnemiesCounter"       the "alive/total" label: an EnemiesCountPresenter whose two shared values
//                          the level sets
//   "CancelCross"          the cross mark of a cancelled stroke: a CancelDrawingCross on the canvas
//                          above it, built hidden; it pops in and fades out by itself
// The templates that read a LevelContext throw std::logic_error when built outside a level.

#include <string_view>

namespace Content::Templates {

/// The tag of every enemy's root (the scenery's triggers test it).
inline constexpr std::string_view kEnemyTag = "Enemy";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kEnemyTough = "EnemyTough";
inline constexpr std::string_view kDamageIndicator = "DamageIndicator";
inline constexpr std::string_view kTower = "Tower";
inline constexpr std::string_view kBase = "Base";
inline constexpr std::string_view kGrenadeLauncher = "GrenadeLauncher";
inline constexpr std::string_view kGrenadeButton = "GrenadeButton";
inline constexpr std::string_view kDrawBar = "DrawBar";
inline constexpr std::string_view kEnemiesCounter = "EnemiesCounter";
inline constexpr std::string_view kCancelCross = "CancelCross";
/// The cancel cross's own canvas order: above the popups' screen (10) and the pause control (5).
inline constexpr int kCancelCrossSortingOrder = 20;
inline constexpr std::string_view kShot = "Shot";
inline constexpr std::string_view kEnemyBurst = "EnemyBurst";
inline constexpr std::string_view kLeaves = "Leaves";

/// Registers every template above.
void RegisterGameTemplates();

}  // namespace Content::Templates
