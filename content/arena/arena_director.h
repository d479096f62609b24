#pragma once
// ArenaDirector: the arena's waves. Wave n brings firstWaveEnemies + (n − 1) × enemiesPerWave
// roaming enemies at random points along the walls (the world's seeded random numbers); once every
// enemy of a wave is dead the next follows after a short break. Surviving the last wave wins, the
// player's death loses; either way the level ends on the bus (EndGame) and the game screen opens the
// game's win popup (with the kills as the reward's count) or its lose popup, their titles and captions
// told in the arena's words. The popups' buttons load the arena again.

#include "content/arena/arena_design.h"
#include "framework/events/dispose_container.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Core::Damagables {
class Damageable;
}

namespace Content::Arena {

class ArenaDirector : public Engine::Component {
 public:
  ArenaDirector(const ArenaDesign& design, Engine::Ref<Core::Damagables::Damageable> player)
      : _design(design), _player(std::move(player)) {}

  /// Raised with the wave's number (from 1) and its enemy count as it starts.
  Engine::CallbackList<int, int> WaveStarted;
  /// Raised once, with true for a win.
  Engine::CallbackList<bool> Ended;

  int Wave() const { return _wave; }
  /// The waves to survive.
  int Waves() const { return _design.waves; }
  int Kills() const { return _kills; }
  bool IsOver() const { return _over; }
  bool Won() const { return _won; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void StartWave();
  void End(bool won);
  void OnPlayerDead();
  Engine::Routine NextWaveAfterBreak();
  Engine::Vector3 SpawnPoint();

  ArenaDesign _design;
  Engine::Ref<Core::Damagables::Damageable> _player;
  EventDisposal _disposal;
  int _wave = 0;
  int _alive = 0;
  int _kills = 0;
  bool _waiting = false;
  bool _over = false;
  bool _won = false;
  bool _leaving = false;
};

}  // namespace Content::Arena
