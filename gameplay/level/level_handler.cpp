#include "gameplay/level/level_handler.h"

#include "framework/events/event_manager.h"

namespace Quillon::Level {

namespace {
void RaiseIfSet(const std::shared_ptr<Engine::SignalEvent<>>& signal) {
  if (signal) signal->Raise();
}
}  // namespace

LevelHandler::LevelHandler(Settings settings)
    : _isDrawingEnable(std::move(settings.isDrawingEnable)),
      _spawnEnemiesEvent(std::move(settings.spawnEnemiesEvent)),
      _spawnTowersEvent(std::move(settings.spawnTowersEvent)),
      _levelSpawned(std::move(settings.levelSpawned)),
      _stopShootingEvent(std::move(settings.stopShootingEvent)) {}

void LevelHandler::OnCreated() {
  SetDrawingEnable(false);
  EventManager::Add(GameStatesEM::StartGame, Engine::Delegate<void()>::Bind<&LevelHandler::StartGame>(this))
      .AddTo(_dispose);
}

void LevelHandler::OnFirstFrame() { RaiseIfSet(_levelSpawned); }

void LevelHandler::OnDestroyed() { _dispose.Dispose(); }

void LevelHandler::StartGame() {
  SetDrawingEnable(true);
  RaiseIfSet(_spawnEnemiesEvent);
  RaiseIfSet(_spawnTowersEvent);
}

void LevelHandler::LevelFinish(bool isWin) {
  RaiseIfSet(_stopShootingEvent);
  EventManager::Invoke(isWin ? MainEnumEvent::Win : MainEnumEvent::Fail);
}

void LevelHandler::DrawEnded() { SetDrawingEnable(false); }

void LevelHandler::SetDrawingEnable(bool enable) {
  if (_isDrawingEnable) _isDrawingEnable->SetValue(enable);
}

}  // namespace Quillon::Level
