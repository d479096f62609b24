/*
 * Keeps the first MainHandler in a process-wide slot and its object across scene loads.
 */
#include "framework/core/main_handler.h"

#include "platform/core/process_state.h"
#include "platform/scene/world.h"

namespace Main::Game {

namespace {
struct InstanceSlot {
  Engine::Ref<MainHandler> instance;
};
}  // namespace

Engine::Ref<MainHandler> MainHandler::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void MainHandler::OnCreated() {
  auto& slot = Engine::ProcessState<InstanceSlot>();
  // A slot whose handler is gone tests empty, so the next one created can take it over.
  if (slot.instance && slot.instance.Get() != this) {
    world().Destroy(gameObject());
    return;
  }
  slot.instance = this;
  world().DontDestroyOnLoad(gameObject());
}

}  // namespace Main::Game
