#pragma once
// The arena's tuning: the size of the floor, the waves, the player, the throw and the enemies.

#include "platform/math/math.h"

namespace Content::Arena {

struct ArenaDesign {
  /// Half the floor's side; walls stand around it.
  float halfSize = 12.0f;
  /// Waves to survive; wave n brings firstWaveEnemies + (n − 1) × enemiesPerWave enemies.
  int waves = 4;
  int firstWaveEnemies = 3;
  int enemiesPerWave = 2;
  /// Seconds between a cleared wave and the next.
  float waveBreak = 2.0f;
  float playerSpeed = 5.0f;
  int playerHp = 100;
  /// Seconds between two throws.
  float throwCooldown = 1.2f;
  /// Farthest landing point of a throw from the player.
  float throwRange = 9.0f;
  float blastRadius = 2.2f;
  int blastDamage = 60;
  float enemySpeed = 3.0f;
  int enemyHp = 50;
  int enemyDamage = 10;
  float enemyAttackDelay = 0.8f;
  float enemyReach = 1.3f;
};

/// The ballistic launch from `origin` that lands on `target` (both on or above the floor) after a
/// flight of `seconds` under `gravity`.
inline Engine::Vector3 LaunchVelocity(Engine::Vector3 origin, Engine::Vector3 target, float seconds,
                                      Engine::Vector3 gravity) {
  return (target - origin) / seconds - 0.5f * gravity * seconds;
}

}  // namespace Content::Arena
