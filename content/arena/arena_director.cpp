#include "content/arena/arena_director.h"

#include <string>

#include "content/arena/arena_templates.h"
#include "framework/events/event_manager.h"
#include "meta/economy/reward.h"
#include "modules/roaming/enemy.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "toolkit/damage/damageable.h"

namespace Content::Arena {

void ArenaDirector::OnEnabled() {
  if (auto* player = _player.Get())
    player->OnDeath().AddListener(Engine::Delegate<void()>::Bind<&ArenaDirector::OnPlayerDead>(this));
  // The result popups' buttons play the arena again.
  auto again = [this] { world().SceneManagement().LoadScene("Arena"); };
  EventManager::Add(MainEnumEvent::Restart, Engine::Delegate<void()>(this, again)).AddTo(_disposal);
  EventManager::Add(MainEnumEvent::NextLevel, Engine::Delegate<void()>(this, again)).AddTo(_disposal);
  if (_wave == 0) StartWave();
}

void ArenaDirector::OnDisabled() {
  if (auto* player = _player.Get())
    player->OnDeath().RemoveListener(Engine::Delegate<void()>::Bind<&ArenaDirector::OnPlayerDead>(this));
  _disposal.Dispose();
}

Engine::Vector3 ArenaDirector::SpawnPoint() {
  Engine::Random& random = world().RandomNumbers();
  const float edge = _design.halfSize - 1.5f;
  const float along = random.Range(-edge, edge);
  switch (random.Range(0, 4)) {
    case 0: return {along, 0.0f, edge};
    case 1: return {along, 0.0f, -edge};
    case 2: return {edge, 0.0f, along};
    default: return {-edge, 0.0f, along};
  }
}

void ArenaDirector::StartWave() {
  ++_wave;
  _waiting = false;
  const int count = _design.firstWaveEnemies + (_wave - 1) * _design.enemiesPerWave;
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& enemy = world().Instantiate(std::string(kArenaEnemy));
    enemy.transform().SetPosition(SpawnPoint());
    if (auto* e = enemy.GetComponent<Misc::Enemies::Enemy>())
      e->Dead.AddListener([this](Misc::Enemies::DeathState state) {
        if (state == Misc::Enemies::DeathState::Die) ++_kills;
      });
  }
  _alive = count;
  WaveStarted.Invoke(_wave, count);
}

void ArenaDirector::OnFrame() {
  if (_over || _waiting) return;
  _alive = static_cast<int>(Misc::Enemies::Enemy::All().size());
  if (_alive > 0) return;
  if (_wave >= _design.waves) {
    End(true);
    return;
  }
  _waiting = true;
  StartRoutine(NextWaveAfterBreak());
}

Engine::Routine ArenaDirector::NextWaveAfterBreak() {
  co_await Engine::WaitForSeconds{_design.waveBreak};
  if (!_over) StartWave();
}

void ArenaDirector::OnPlayerDead() {
  if (!_over) End(false);
}

void ArenaDirector::End(bool won) {
  _over = true;
  _won = won;
  EventManager::Invoke(GameStatesEM::EndGame);
  Ended.Invoke(won);
  if (won) {
    Main::Meta::Economic::CurrencyReward reward;
    reward.Count = _kills;
    EventManager::Invoke<Main::Meta::Economic::CurrencyReward>(PopupsEnum::OpenWinPopup, reward);
  } else {
    EventManager::Invoke(PopupsEnum::OpenLosePopup);
  }
}

}  // namespace Content::Arena
