/*
 * Turns the game's start and the level's outcome into signals on shared assets, skipping those
 * that are null. The start subscription is made on creation and held in `_dispose`, which is
 * disposed when the component is destroyed.
 */
#include "gameplay/level/level_handler.h"

#include "framework/events/event_manager.h"

namespace Quillon::Level {

namespace {
void RaiseIfSet(const std::shared_ptr<Engine::SignalEvent<>>& signal) {
  if (signal) signal->Raise();
}
}  // namespace

void LevelHandler::OnCreated() {
  SetDrawingEnable(false);
  EventManager::Add(GameStatesEM::StartGame, Engine::Delegate<void()>::Bind<&LevelHandler::StartGame>(this))
      .AddTo(_dispose);
}

void LevelHandler::OnFirstFrame() {
  RaiseIfSet(_settings.levelSpawned);
}

void LevelHandler::OnDestroyed() {
  _dispose.Dispose();
}

void LevelHandler::StartGame() {
  SetDrawingEnable(true);
  RaiseIfSet(_settings.spawnEnemiesEvent);
  RaiseIfSet(_settings.spawnTowersEvent);
}

void LevelHandler::LevelFinish(bool isWin) {
  // Shooting is told to stop before the result goes out, so handlers of Win or Fail run after the
  // stop signal.
  RaiseIfSet(_settings.stopShootingEvent);
  EventManager::Invoke(isWin ? MainEnumEvent::Win : MainEnumEvent::Fail);
}

void LevelHandler::DrawEnded() {
  SetDrawingEnable(false);
}

void LevelHandler::SetDrawingEnable(bool enable) {
  if (_settings.isDrawingEnable) _settings.isDrawingEnable->SetValue(enable);
}

}  // namespace Quillon::Level
