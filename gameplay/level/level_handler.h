#pragma once
// LevelHandler: connects one level to the game loop.
//
// Created locked (drawing disabled); the game's start enables drawing and has the enemies and towers
// spawned; the level's outcome stops the towers and is reported to the loop as Win or Fail.

#include <memory>
#include <utility>

#include "framework/events/dispose_container.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/shared/shared_value.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Level {

class LevelHandler : public Engine::Component {
 public:
  /// The shared assets of the level.
  struct Settings {
    std::shared_ptr<Engine::SharedBool> isDrawingEnable;
    std::shared_ptr<Engine::SignalEvent<>> spawnEnemiesEvent;
    std::shared_ptr<Engine::SignalEvent<>> spawnTowersEvent;
    std::shared_ptr<Engine::SignalEvent<>> levelSpawned;
    std::shared_ptr<Engine::SignalEvent<>> stopShootingEvent;
  };

  explicit LevelHandler(Settings settings = {}) : _settings(std::move(settings)) {}

  /// On GameStatesEM::StartGame: enables drawing, then raises spawn-enemies, then spawn-towers.
  void StartGame();
  /// Raises stop-shooting, then MainEnumEvent::Win (`isWin`) or MainEnumEvent::Fail on the bus.
  /// Bound to the level-finish signal; every call is forwarded (the loop keeps the first result).
  void LevelFinish(bool isWin);
  /// Disables drawing: one level allows one stroke that is not cancelled. Bound to the
  /// finish-drawing signal.
  void DrawEnded();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void SetDrawingEnable(bool enable);

  Settings _settings;
  EventDisposal _dispose;
};

}  // namespace Quillon::Level
