/*
 * Answers both questions by walking from the GameLogic singleton to its state handler on every
 * call; nothing is cached, and a null at either link makes the answer false.
 */
#include "toolkit/common/game_flags.h"

#include "framework/game/game_logic.h"

namespace Toolkit {

namespace {
const Main::Game::GameStateHandler* States() {
  Main::Game::GameLogic* logic = Main::Game::GameLogic::Instance().Get();
  return logic != nullptr ? logic->States.Get() : nullptr;
}
}  // namespace

bool GameFlags::IsStarted() {
  const Main::Game::GameStateHandler* states = States();
  return states != nullptr && states->IsStarted();
}

bool GameFlags::IsPaused() {
  const Main::Game::GameStateHandler* states = States();
  return states != nullptr && states->IsPaused();
}

}  // namespace Toolkit
