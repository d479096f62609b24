#pragma once
// The game's colours for everything that the level data does not colour itself: bright,
// saturated, one hue per role, so a player tells enemies, towers and the base apart at once.

#include "platform/rendering/color.h"

namespace Content::Palette {

// Enemies: warm reds; the tough kind a dark plum with a steel helmet.
inline constexpr Engine::Color Enemy{0.91f, 0.30f, 0.24f, 1.0f};
inline constexpr Engine::Color EnemyTough{0.48f, 0.22f, 0.52f, 1.0f};
inline constexpr Engine::Color EnemyEye{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Helmet{0.62f, 0.66f, 0.72f, 1.0f};
inline constexpr Engine::Color HealthFill{0.36f, 0.88f, 0.36f, 1.0f};
inline constexpr Engine::Color HealthBack{0.08f, 0.08f, 0.10f, 0.85f};
inline constexpr Engine::Color DamageText{1.0f, 0.93f, 0.28f, 1.0f};

// Towers: cool blues on grey stone.
inline constexpr Engine::Color TowerStone{0.66f, 0.68f, 0.74f, 1.0f};
inline constexpr Engine::Color TowerHead{0.20f, 0.45f, 0.90f, 1.0f};
inline constexpr Engine::Color TowerRange{0.20f, 0.45f, 0.90f, 0.16f};
inline constexpr Engine::Color TowerPlate{0.50f, 0.52f, 0.58f, 1.0f};

// The player's base: golden walls, green range, a red flag.
inline constexpr Engine::Color BaseWall{0.98f, 0.80f, 0.36f, 1.0f};
inline constexpr Engine::Color BaseGun{0.26f, 0.28f, 0.34f, 1.0f};
inline constexpr Engine::Color BaseRange{0.24f, 0.80f, 0.40f, 0.16f};
inline constexpr Engine::Color Flag{0.95f, 0.20f, 0.25f, 1.0f};
inline constexpr Engine::Color Pole{0.35f, 0.25f, 0.18f, 1.0f};

// The grenade.
inline constexpr Engine::Color Grenade{0.22f, 0.36f, 0.18f, 1.0f};
inline constexpr Engine::Color Aim{0.98f, 0.30f, 0.18f, 0.32f};
inline constexpr Engine::Color AimRing{0.92f, 0.12f, 0.10f, 1.0f};
inline constexpr Engine::Color Explosion{1.0f, 0.62f, 0.12f, 1.0f};

// Effects and shadows.
inline constexpr Engine::Color Shot{1.0f, 0.95f, 0.55f, 1.0f};
inline constexpr Engine::Color Burst{0.98f, 0.86f, 0.70f, 1.0f};
inline constexpr Engine::Color Leaves{0.30f, 0.70f, 0.30f, 1.0f};
inline constexpr Engine::Color Shadow{0.02f, 0.04f, 0.02f, 0.38f};

// Scenery.
inline constexpr Engine::Color TreeTrunk{0.45f, 0.30f, 0.18f, 1.0f};
inline constexpr Engine::Color TreeCrown{0.20f, 0.55f, 0.26f, 1.0f};
inline constexpr Engine::Color Rock{0.58f, 0.58f, 0.62f, 1.0f};
inline constexpr Engine::Color Fence{0.55f, 0.38f, 0.22f, 1.0f};

// The interface.
inline constexpr Engine::Color HudPanel{0.10f, 0.12f, 0.22f, 0.72f};
inline constexpr Engine::Color HudText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Ink{0.24f, 0.62f, 1.0f, 1.0f};
inline constexpr Engine::Color InkTrack{0.05f, 0.06f, 0.12f, 0.85f};
inline constexpr Engine::Color Skull{0.95f, 0.33f, 0.30f, 1.0f};
inline constexpr Engine::Color GrenadeButton{0.30f, 0.62f, 0.26f, 1.0f};
inline constexpr Engine::Color Cross{0.95f, 0.20f, 0.22f, 1.0f};
inline constexpr Engine::Color CrossOutline{1.0f, 1.0f, 1.0f, 1.0f};

// Dialogs: a cream card under a golden header over a dimmed screen; one colour per kind of button.
inline constexpr Engine::Color Dim{0.04f, 0.05f, 0.12f, 0.72f};
inline constexpr Engine::Color Card{1.0f, 0.97f, 0.91f, 1.0f};
inline constexpr Engine::Color CardHeader{1.0f, 0.78f, 0.26f, 1.0f};
inline constexpr Engine::Color Title{0.16f, 0.18f, 0.30f, 1.0f};
inline constexpr Engine::Color Body{0.32f, 0.34f, 0.45f, 1.0f};
inline constexpr Engine::Color Light{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Go{0.30f, 0.76f, 0.36f, 1.0f};
inline constexpr Engine::Color Calm{0.24f, 0.54f, 0.98f, 1.0f};
inline constexpr Engine::Color Warm{1.0f, 0.60f, 0.16f, 1.0f};
inline constexpr Engine::Color Stop{0.90f, 0.32f, 0.33f, 1.0f};
inline constexpr Engine::Color Coin{1.0f, 0.82f, 0.20f, 1.0f};
inline constexpr Engine::Color Off{0.76f, 0.77f, 0.82f, 1.0f};

}  // namespace Content::Palette
