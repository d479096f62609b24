/*
 * Forwards the handler's two callback lists to the two event assets, skipping an unset one.
 */
#include "framework/core/so_game_events_provider.h"

#include "framework/core/game_state_handler.h"

namespace Main::Game {

void SoGameEventsProvider::OnCreated() {
  // Looked up only here, so a handler added to the object later is not followed.
  _handler = GetComponent<GameStateHandler>();
  if (!_handler) return;
  _handler->Started().AddListener(Engine::Delegate<void()>::Bind<&SoGameEventsProvider::OnStarted>(this));
  _handler->Ended().AddListener(Engine::Delegate<void()>::Bind<&SoGameEventsProvider::OnEnded>(this));
}

void SoGameEventsProvider::OnDestroyed() {
  if (!_handler) return;
  // Removal builds the same method and object binding that OnCreated added, so the two places must
  // be changed together.
  _handler->Started().RemoveListener(Engine::Delegate<void()>::Bind<&SoGameEventsProvider::OnStarted>(this));
  _handler->Ended().RemoveListener(Engine::Delegate<void()>::Bind<&SoGameEventsProvider::OnEnded>(this));
}

void SoGameEventsProvider::OnStarted() {
  if (_gameStarted) _gameStarted->Invoke();
}

void SoGameEventsProvider::OnEnded() {
  if (_gameEnded) _gameEnded->Invoke();
}

}  // namespace Main::Game
