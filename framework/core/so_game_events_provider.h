#pragma once
// SoGameEventsProvider: relays the start and the end of a level from the GameStateHandler on its own
// object to two event assets, for components that listen to assets rather than to the bus.

#include <memory>

#include "framework/events/game_event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::Game {

class GameStateHandler;

class SoGameEventsProvider : public Engine::Component {
 public:
  using VoidEvent = Tessel::GameEvents::VoidEvent;

  SoGameEventsProvider() = default;
  SoGameEventsProvider(std::shared_ptr<VoidEvent> gameStarted, std::shared_ptr<VoidEvent> gameEnded)
      : _gameStarted(std::move(gameStarted)), _gameEnded(std::move(gameEnded)) {}

  /// Raised when a level starts; may be unset (nothing is raised then).
  const std::shared_ptr<VoidEvent>& GameStartedEvent() const { return _gameStarted; }
  void SetGameStartedEvent(std::shared_ptr<VoidEvent> event) { _gameStarted = std::move(event); }
  /// Raised when a level ends; may be unset.
  const std::shared_ptr<VoidEvent>& GameEndedEvent() const { return _gameEnded; }
  void SetGameEndedEvent(std::shared_ptr<VoidEvent> event) { _gameEnded = std::move(event); }

 protected:
  /// Looks up the GameStateHandler on its object and follows its Started and Ended lists; without a
  /// handler it relays nothing.
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnStarted();
  void OnEnded();

  std::shared_ptr<VoidEvent> _gameStarted;
  std::shared_ptr<VoidEvent> _gameEnded;
  Engine::Ref<GameStateHandler> _handler;
};

}  // namespace Main::Game
