/*
 * Turns the StartGame and EndGame events into a flag and two callback lists.
 */
#include "framework/core/game_state_handler.h"

#include "framework/events/event_manager.h"

namespace Main::Game {

void GameStateHandler::OnCreated() {
  EventManager::Add(GameStatesEM::StartGame,
                    Engine::Delegate<void()>::Bind<&GameStateHandler::GameStarted>(this))
      .AddTo(_dispose);
  EventManager::Add(GameStatesEM::EndGame, Engine::Delegate<void()>::Bind<&GameStateHandler::GameEnded>(this))
      .AddTo(_dispose);
}

void GameStateHandler::OnDestroyed() {
  // The subscribed delegates are bound to this component, so the subscriptions gathered in
  // _dispose must end with it.
  _dispose.Dispose();
}

void GameStateHandler::GameStarted() {
  _isStarted = true;
  _started.Invoke();
}

void GameStateHandler::GameEnded() {
  _isStarted = false;
  _ended.Invoke();
}

}  // namespace Main::Game
