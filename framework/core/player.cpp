/*
 * Records the Player in a process-wide slot at each enabling; unlike MainHandler, a later one
 * simply replaces the earlier.
 */
#include "framework/core/player.h"

#include "platform/core/process_state.h"

namespace Main::Game {

namespace {
struct InstanceSlot {
  Engine::Ref<Player> instance;
};
}  // namespace

Engine::Ref<Player> Player::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void Player::OnEnabled() {
  Engine::ProcessState<InstanceSlot>().instance = this;
}

}  // namespace Main::Game
