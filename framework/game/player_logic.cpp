/*
 * Passes the player to the level's modules through a chain of events. OnCreated publishes this
 * component as the process-wide instance and subscribes its handlers; PreparePlayer then makes
 * Initialise raise GeneratePlayer, whose handler sends out Player::Instance() with SetPlayer. The
 * subscriptions gather in disp.
 */
#include "framework/game/player_logic.h"

#include "framework/core/player.h"
#include "framework/events/event_manager.h"
#include "platform/core/process_state.h"

namespace Main::Game {

namespace {
struct InstanceSlot {
  Engine::Ref<PlayerLogic> instance;
};
}  // namespace

Engine::Ref<PlayerLogic> PlayerLogic::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void PlayerLogic::OnCreated() {
  Engine::ProcessState<InstanceSlot>().instance = this;
  EventManager::Add<GameLogic::LevelPayload>(
      MainEnumEvent::PreparePlayer,
      Engine::Delegate<void(const GameLogic::LevelPayload&)>::Bind<&PlayerLogic::Initialise>(this))
      .AddTo(disp);
  EventManager::Add(MainEnumEvent::GeneratePlayer,
                    Engine::Delegate<void()>::Bind<&PlayerLogic::GeneratePlayer>(this))
      .AddTo(disp);
  EventManager::Add(GameStatesEM::OnFail, Engine::Delegate<void()>::Bind<&PlayerLogic::OnFail>(this))
      .AddTo(disp);
}

void PlayerLogic::OnDestroyed() {
  // The delegates are bound to this, so the subscriptions must end with the component.
  disp.Dispose();
}

void PlayerLogic::Initialise(const GameLogic::LevelPayload&) {
  // Goes through the event instead of a direct call, so other subscribers to GeneratePlayer are
  // notified as well.
  EventManager::Invoke(MainEnumEvent::GeneratePlayer);
}

void PlayerLogic::GeneratePlayer() {
  EventManager::Invoke<Engine::Ref<Player>>(GenerateEnumEM::SetPlayer, Player::Instance());
}

}  // namespace Main::Game
