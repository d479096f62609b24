/*
 * Runs a level from start to result as a chain of bus events, in which a handler does its part and
 * raises the next event. Restart rebuilds the level, updates the play counters and opens the start
 * popup; a win or a fail ends play at once and opens its popup after a delay. The handlers share
 * the flags in States and stay subscribed from creation to destruction, so disabling the component
 * unsubscribes none of them, and four of the five test Enabled() themselves.
 */
#include "framework/game/game_logic.h"

#include "audio/core/sound_player.h"
#include "framework/core/global_parameters.h"
#include "framework/core/player_stats.h"
#include "framework/events/event_manager.h"
#include "framework/game/game_loop_delays_config.h"
#include "framework/levels/level_manager.h"
#include "meta/economy/reward.h"
#include "platform/core/process_state.h"
#include "saving/stored_values.h"

namespace Main::Game {

using Main::Levels::LevelManager;
using Main::Player::PlayerStats;
using Main::Saving::StoredValues;
using Main::SoundSystem::Core::SoundPlayer;

namespace {
struct InstanceSlot {
  Engine::Ref<GameLogic> instance;
};
}  // namespace

Engine::Ref<GameLogic> GameLogic::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void GameLogic::Reset() {
  States = GetComponentInChildren<GameStateHandler>(true);
  _earned = GetComponentInChildren<InGameEarnedCurrency>(true);
}

void GameLogic::OnCreated() {
  Engine::ProcessState<InstanceSlot>().instance = this;
  const struct {
    MainEnumEvent event;
    Engine::Delegate<void()> handler;
  } subscriptions[] = {
      {MainEnumEvent::NextLevel, Engine::Delegate<void()>::Bind<&GameLogic::OnNextLevel>(this)},
      {MainEnumEvent::Restart, Engine::Delegate<void()>::Bind<&GameLogic::OnRestart>(this)},
      {MainEnumEvent::Win, Engine::Delegate<void()>::Bind<&GameLogic::OnLevelWin>(this)},
      {MainEnumEvent::Fail, Engine::Delegate<void()>::Bind<&GameLogic::OnLevelFail>(this)},
      {MainEnumEvent::Pause, Engine::Delegate<void()>::Bind<&GameLogic::OnPause>(this)},
  };
  // The handlers are bound to a raw this, so the tokens collected in _dispose must take them off
  // the bus in OnDestroyed, before the object goes.
  for (const auto& s : subscriptions) EventManager::Add(s.event, s.handler).AddTo(_dispose);
}

void GameLogic::OnFirstFrame() {
  EventManager::Invoke(MainEnumEvent::Restart);
}

void GameLogic::OnDestroyed() {
  _dispose.Dispose();
}

void GameLogic::OnNextLevel() {
  if (!Enabled()) return;
  // Unlocking comes first because the Restart raised next builds the level that the stored index
  // selects.
  LevelManager::UnlockNextLevel();
  EventManager::Invoke(MainEnumEvent::Restart);
}

void GameLogic::OnRestart() {
  if (!Enabled()) return;
  EventManager::Invoke(MainEnumEvent::Clear);
  // Read before LevelManager::Restart replaces the current level; the local shared_ptr keeps the
  // old level alive through both raises.
  const LevelPayload previous = LevelManager::CurrentLevelData();
  EventManager::Invoke<LevelPayload>(MainEnumEvent::PrepareLevel, previous);
  EventManager::Invoke<LevelPayload>(MainEnumEvent::PreparePlayer, previous);
  EventManager::Invoke(MainEnumEvent::PrepareGame);
  LevelManager::Restart();
  // Counters saturate at the largest int rather than overflow.
  PlayerStats::SetPlaysCount(StoredValues::Increment(PlayerStats::PLAYS_COUNT_KEY, PlayerStats::PlaysCount(),
                                                     "GameLogic.OnRestart"));
  // Keyed by the CurrentLevelIndex that Restart has just set.
  GlobalParameters::SetAttemptCount(StoredValues::Increment(
      GlobalParameters::AttemptCountKey(), GlobalParameters::AttemptCount(), "GameLogic.OnRestart"));
  EventManager::Invoke(PopupsEnum::OpenStartGame);
}

void GameLogic::OnLevelWin() {
  if (!Enabled()) return;
  // EndGame clears IsStarted, so one level gives one result: a Fail raised after this Win, even
  // during the delay, stops at the same test in OnLevelFail until the next StartGame.
  if (!States->IsStarted()) return;
  PlayerStats::SetWinsCount(
      StoredValues::Increment(PlayerStats::WINS_COUNT_KEY, PlayerStats::WinsCount(), "GameLogic.OnLevelWin"));
  EventManager::Invoke(GameStatesEM::EndGame);
  EventManager::Invoke(GameStatesEM::OnWin);
  // The reward is made when the delay ends, so it holds what OnWin listeners credited.
  InvokeAtTime(GameLoopDelaysConfig::Instance().AfterWin, [this] {
    SoundPlayer::PlaySoundFx("Win");
    EventManager::Invoke<Main::Meta::Economic::CurrencyReward>(PopupsEnum::OpenWinPopup,
                                                               _earned->GenerateReward());
  });
}

void GameLogic::OnLevelFail() {
  if (!Enabled()) return;
  if (!States->IsStarted()) return;
  EventManager::Invoke(GameStatesEM::EndGame);
  EventManager::Invoke(GameStatesEM::OnFail);
  InvokeAtTime(GameLoopDelaysConfig::Instance().AfterLose, [] {
    SoundPlayer::PlaySoundFx("Lose");
    EventManager::Invoke(PopupsEnum::OpenLosePopup);
  });
}

void GameLogic::OnPause() {
  // One event both pauses and resumes: each raise flips the flag.
  States->SetPause(!States->IsPaused());
}

}  // namespace Main::Game
