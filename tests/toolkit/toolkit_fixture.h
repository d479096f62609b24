#pragma once
// Shared pieces of the toolkit tests: the game loop's two flags without the rest of the loop.

#include "framework/core/game_state_handler.h"
#include "framework/events/event_manager.h"
#include "framework/game/game_logic.h"
#include "platform/scene/world.h"
#include "tests/support/engine_test.h"

namespace Testing {

/// A GameLogic that never runs (so no level is built) and its flags, which the toolkit reads through
/// GameLogic::Instance()->States.
class GameFlagsFixture {
 public:
  explicit GameFlagsFixture(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("GameLogic");
    world.Construct([&] {
      auto& logic = object.AddComponent<Main::Game::GameLogic>();
      logic.SetEnabled(false);
      _states = &object.AddComponent<Main::Game::GameStateHandler>();
      logic.States = _states;
    });
  }

  /// A level starts (GameStatesEM::StartGame) or ends (EndGame).
  void SetStarted(bool started) {
    EventManager::Invoke(started ? GameStatesEM::StartGame : GameStatesEM::EndGame);
  }
  void SetPaused(bool paused) {
    if (_states->IsPaused() != paused) _states->SetPause(paused);
  }

 private:
  Engine::Ref<Main::Game::GameStateHandler> _states;
};

}  // namespace Testing
